#pragma once

#include "device/ProbeDateTime.h"
#include "device/ProbeExchange.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One 10-byte entry of the probe's record ring: the date and time of a touch
// (bytes 0-5, see ProbeDateTime), the record kind in bits 5-7 of byte 1 and the
// touched TOM's value in bytes 6-9, little-endian.
class PatrolRecord {
public:
    static constexpr int Size = 10;

    // What byte 1 masked with 0xE0 says the record is.
    enum class Kind {
        TomTouched,        // 0x00: a TOM was touched
        MetalContact,      // 0x20: the probe's tip touched metal
        ManyUndefinedToms, // 0x40: many undefined TOMs were touched in a row
        NotInterpreted,    // any other bits
    };

    // Ten zero bytes of a serial probe.
    PatrolRecord();
    // The first ten bytes of `bytes`; missing bytes are 0.
    PatrolRecord(ProbeKind kind, const QByteArray& bytes);

    ProbeKind probeKind() const { return kind_; }
    // Exactly ten bytes, as the probe stored them: what the backup files keep.
    const QByteArray& raw() const { return raw_; }

    quint8 kindBits() const;
    Kind kind() const;
    quint32 tomValue() const;
    // FormatTomId of the TOM value.
    QString tomId() const;

    ProbeDateTime dateTime() const;
    bool hasValidDateTime() const { return dateTime().isValid(); }
    // The text stored into ZAMAN: "dd.mm.20yy hh:nn:ss" (ProbeDateTime::recordText).
    QString zamanText() const { return dateTime().recordText(); }

private:
    ProbeKind kind_;
    QByteArray raw_;
};
