#pragma once

#include "device/ProbeExchange.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The six date and time bytes of the probe, in the order day, month, year within
// the century, hour, minute, second: the first six bytes of a patrol record, and
// the clock read with ReadClock and set with SetClock. The serial probe packs them
// as BCD (0x25 is 25), the USB probe keeps them binary (25 is 25). In a record the
// month byte also carries the record kind (bits 5-7) and the second byte a flag in
// bit 7; the decoded fields leave those bits out.
class ProbeDateTime {
public:
    static constexpr int Size = 6;

    // Six zero bytes of a serial probe: no valid date.
    ProbeDateTime();
    // The first six bytes of `bytes`; missing bytes are 0.
    ProbeDateTime(ProbeKind kind, const QByteArray& bytes);
    // The bytes SetProbeClock sends for `dateTime`: day, month, year modulo 100,
    // hour, minute, second, BCD or binary by generation. `dateTime` must be valid.
    static ProbeDateTime fromDateTime(ProbeKind kind, const QDateTime& dateTime);

    ProbeKind kind() const { return kind_; }
    const QByteArray& bytes() const { return bytes_; }

    // The decoded fields; -1 for a serial byte that is not two BCD digits.
    int day() const;
    int month() const;
    int year() const; // 2000 + the year byte
    int hour() const;
    int minute() const;
    int second() const;

    // True when the bytes name a real date and time of the years 2000-2099.
    bool isValid() const;
    // The local date and time; invalid when isValid() is false.
    QDateTime toDateTime() const;

    // The ZAMAN text of a patrol row, "dd.mm.20yy hh:nn:ss" with the program's
    // separators: BCD bytes printed in hexadecimal, binary bytes in decimal, so
    // both generations give the same text for the same moment.
    QString recordText() const;
    // The text of the clock windows: the six bytes as they are, day/month/20year
    // hour:minute:second. The serial probe's day is printed with lower-case
    // hexadecimal digits, as that window always did.
    QString clockText() const;

private:
    enum Field { Day, Month, Year, Hour, Minute, Second };
    quint8 byteAt(Field field) const { return quint8(bytes_.at(field)); }
    int decoded(Field field, quint8 mask) const;

    ProbeKind kind_;
    QByteArray bytes_;
};
