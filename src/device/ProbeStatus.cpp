#include "ProbeStatus.h"

#include "device/BatteryLevel.h"
#include "device/ProbeBytes.h"
#include "device/ProbeMemoryMap.h"

namespace {

quint32 fieldOf(const QByteArray& block, const StatusField& field) {
    return ProbeBytes::readLittleEndian(block, field.offset, field.width);
}

void putField(QByteArray& block, const StatusField& field, quint32 value) {
    ProbeBytes::writeLittleEndian(block, field.offset, field.width, value);
}

} // namespace

ProbeStatus ProbeStatus::decode(ProbeKind kind, const QByteArray& block) {
    const ProbeMemoryMap& map = ProbeMemoryMap::of(kind);
    ProbeStatus status;
    status.kind = kind;
    status.raw = block;
    status.touchedTomPointer = quint8(fieldOf(block, map.touchedTomPointer));
    status.counter = fieldOf(block, map.counter);
    status.batteryMilliVolts = quint16(fieldOf(block, map.batteryVoltage));
    status.writePointer = fieldOf(block, map.writePointer);
    status.readPointer = fieldOf(block, map.readPointer);
    status.recordAreaEnd = fieldOf(block, map.recordAreaEnd);
    status.tomListEnd = fieldOf(block, map.tomListEnd);
    status.recordAreaStart = fieldOf(block, map.recordAreaStart);
    status.probeNumber = quint16(fieldOf(block, map.probeNumber));
    status.serialNumber = fieldOf(block, map.serialNumber);
    return status;
}

QByteArray ProbeStatus::encode() const {
    const ProbeMemoryMap& map = ProbeMemoryMap::of(kind);
    QByteArray block = raw.left(map.statusLength);
    block.resize(map.statusLength, '\0');
    putField(block, map.touchedTomPointer, touchedTomPointer);
    putField(block, map.counter, counter);
    putField(block, map.batteryVoltage, batteryMilliVolts);
    putField(block, map.writePointer, writePointer);
    putField(block, map.readPointer, readPointer);
    putField(block, map.recordAreaEnd, recordAreaEnd);
    putField(block, map.tomListEnd, tomListEnd);
    putField(block, map.recordAreaStart, recordAreaStart);
    putField(block, map.probeNumber, probeNumber);
    putField(block, map.serialNumber, serialNumber);
    return block;
}

int ProbeStatus::batteryLevel() const {
    return kind == ProbeKind::Usb ? BatteryLevel(batteryMilliVolts) : 0;
}
