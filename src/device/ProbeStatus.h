#pragma once

#include "device/ProbeExchange.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The probe's status block, read from control-memory address 0: 31 bytes on the
// serial probe, 93 on the USB probe. Only the fields below are interpreted; the
// raw bytes are kept as read so the rest can be logged or shown as they are.
// Pointers of the serial probe are 16-bit and held here in 32 bits like the USB
// probe's.
struct ProbeStatus {
    ProbeKind kind = ProbeKind::Serial;
    QByteArray raw;

    // Control-memory address of the next free slot of the touched-TOM buffer.
    quint8 touchedTomPointer = 0;
    // A running 24-bit counter of the probe, kept in the download's log entry.
    quint32 counter = 0;
    // Millivolts; the serial probe does not report it and keeps 0.
    quint16 batteryMilliVolts = 0;
    // Data-memory address where the next patrol record will be written.
    quint32 writePointer = 0;
    // Address of the last record already taken (marked read).
    quint32 readPointer = 0;
    // First address after the record ring.
    quint32 recordAreaEnd = 0;
    // First address after the taught TOM list.
    quint32 tomListEnd = 0;
    // First address of the record ring, also the limit of the TOM list.
    quint32 recordAreaStart = 0;
    quint16 probeNumber = 0;
    // Factory serial number: 16-bit on the serial probe, 32-bit on the USB probe.
    quint32 serialNumber = 0;

    // Reads the fields of `block`. A block shorter than the generation's status
    // length reads as if padded with zeros; `raw` keeps `block` unchanged.
    static ProbeStatus decode(ProbeKind kind, const QByteArray& block);
    // The status block of this status: `raw` brought to the status length (padded
    // with zeros or cut) with every field written over it at its place.
    QByteArray encode() const;
    // The battery level in percent (see BatteryLevel); 0 on the serial probe.
    int batteryLevel() const;

    // Why this status cannot be the probe's own, in Turkish, or an empty text when
    // it can: the TOM list and the record ring lie in the data memory one after the
    // other, the ring holds at least one record, a whole record fits at the write
    // pointer and the read pointer lies in the ring or on the slot before its start
    // (where a new probe keeps it). Nothing is read from or written to a probe
    // whose status fails this: a damaged block would make the ring walk through
    // foreign memory or mark a pointer outside the ring as read.
    QString problem() const;
    // Why the touched-TOM pointer cannot be the probe's own, in Turkish, or an
    // empty text when it can: the probe stores whole 4-byte values from the
    // buffer's start, so the pointer is the start plus a multiple of 4 and leaves
    // the last slot below control address 256. problem() does not look at it:
    // only the touched-TOM buffer's readers depend on it.
    QString touchedTomPointerProblem() const;
};
