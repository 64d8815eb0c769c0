#pragma once

#include "device/ProbeExchange.h"

#include <QtGlobal>

// Where a field lies in the status block: offset and width in bytes. A width of 0
// marks a field the generation does not have (the serial probe reports no battery).
struct StatusField {
    int offset;
    int width;
};

// The memory map of one probe generation. The control memory begins with the
// status block, followed by the touched-TOM buffer, which ends below address 256
// because its pointer is one byte. The data memory holds the TOM list from its base
// upwards, then the record ring. The device operations take every address and
// width from here, so the two generations share one implementation.
struct ProbeMemoryMap {
    ProbeKind kind;
    // Width of an address (and of the pointers in the status block) in bytes.
    int addressWidth;
    int statusLength;
    quint32 touchedTomBufferStart;
    quint32 tomListBase;
    // Bytes of data memory: no TOM list or record ring can lie beyond it.
    quint32 dataMemorySize;

    StatusField touchedTomPointer;
    StatusField counter;
    StatusField batteryVoltage;
    StatusField writePointer;
    StatusField readPointer;
    StatusField recordAreaEnd;
    StatusField tomListEnd;
    StatusField recordAreaStart;
    StatusField probeNumber;
    StatusField serialNumber;

    static constexpr quint32 TouchedTomBufferLimit = 256;
    static constexpr int TomListEntrySize = 4;
    static constexpr int PatrolRecordSize = 10;

    // 0xFFFF for the serial probe, 0xFFFFFFFF for the USB probe: ring arithmetic
    // wraps at the width of the probe's own addresses.
    quint32 addressMask() const;
    quint32 tomListEntryAddress(int index) const;

    static const ProbeMemoryMap& of(ProbeKind kind);
};
