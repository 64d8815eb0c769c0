#pragma once

#include "device/ProbeExchange.h"

#include <QByteArray>
#include <QDateTime>

// The six date-time bytes of the probe (day, month, year in the century, hour,
// minute, second), as the clock commands carry them and as a patrol record
// begins: packed BCD on the serial probe, plain binary on the USB probe.
class ProbeDateCodec {
public:
    static QByteArray encode(ProbeKind kind, const QDateTime& time);
    // The moment the bytes name, or an invalid QDateTime when they name none
    // (a BCD nibble above 9, month 13...).
    static QDateTime decode(ProbeKind kind, const QByteArray& bytes);
};
