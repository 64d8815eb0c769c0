/*
 * Translates between the probe's status block and named fields, and judges whether the values fit
 * together. ProbeMemoryMap supplies each field's offset and width for the probe's kind, so
 * decode() and encode() serve both generations and must handle the same fields. decode() judges
 * nothing; that is left to problem() and touchedTomPointerProblem(), which return an empty text
 * when they find no fault.
 */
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
    // left() cuts a longer block and resize() pads a shorter one, so the result has the status
    // length whatever raw held. Starting from raw keeps the bytes that no field describes.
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

QString ProbeStatus::problem() const {
    const ProbeMemoryMap& map = ProbeMemoryMap::of(kind);
    // Signed 64-bit copies keep the arithmetic below from wrapping: a start of 200 and an end of
    // 100 give a length of -100, which is refused, where quint32 would give a huge one that
    // passes.
    const qint64 start = recordAreaStart;
    const qint64 end = recordAreaEnd;
    const qint64 recordSize = ProbeMemoryMap::PatrolRecordSize;
    const QString area = QStringLiteral("%1-%2").arg(start).arg(end);
    if (start < map.tomListBase)
        return QStringLiteral("kayıt alanı (%1) TOM listesinin başladığı adresten (%2) önce "
                              "başlıyor")
            .arg(area)
            .arg(map.tomListBase);
    if (end > map.dataMemorySize)
        return QStringLiteral("kayıt alanı (%1) %2 baytlık belleğin dışına taşıyor")
            .arg(area)
            .arg(map.dataMemorySize);
    if (end - start < recordSize)
        return QStringLiteral("kayıt alanı (%1) bir kayıt bile almıyor").arg(area);
    // Both limits are allowed: an end equal to the base is an empty list, one equal to the ring's
    // start a list that fills its area.
    if (tomListEnd < map.tomListBase || tomListEnd > start)
        return QStringLiteral("TOM listesinin sonu (%1) kendi alanının (%2-%3) dışında")
            .arg(tomListEnd)
            .arg(map.tomListBase)
            .arg(start);
    if (writePointer < start || writePointer + recordSize > end)
        return QStringLiteral("yazma göstergesi (%1) kayıt alanının (%2) dışında")
            .arg(writePointer)
            .arg(area);
    // The slot before the start lies below address 0 when the ring starts there:
    // marking all read writes the pointer in the probe's address width.
    const qint64 afterRead = (readPointer + recordSize) & map.addressMask();
    const bool beforeStart = afterRead >= start && afterRead < start + recordSize;
    if (!beforeStart && (readPointer < start || readPointer >= end))
        return QStringLiteral("okuma göstergesi (%1) kayıt alanının (%2) dışında")
            .arg(readPointer)
            .arg(area);
    return QString();
}

QString ProbeStatus::touchedTomPointerProblem() const {
    const ProbeMemoryMap& map = ProbeMemoryMap::of(kind);
    const quint32 start = map.touchedTomBufferStart;
    const quint32 slot = ProbeMemoryMap::TomListEntrySize;
    // The end of the last whole slot: a start of 101 and a limit of 256 would give 101 + 155 / 4 *
    // 4 = 253, the integer division dropping the 3 odd bytes.
    const quint32 lastEnd = start + (ProbeMemoryMap::TouchedTomBufferLimit - start) / slot * slot;
    // The lower bound is tested first because the unsigned difference in the last test would wrap
    // for a pointer below the start.
    if (touchedTomPointer < start || touchedTomPointer > lastEnd ||
        (touchedTomPointer - start) % slot != 0)
        return QStringLiteral("dokunulan TOM göstergesi (%1) %2-%3 arasındaki 4 baytlık "
                              "yuvaların sınırında değil")
            .arg(touchedTomPointer)
            .arg(start)
            .arg(lastEnd);
    return QString();
}
