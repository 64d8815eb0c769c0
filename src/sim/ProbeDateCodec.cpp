/*
 * Both directions use one fixed order of six parts, and the probe kind decides just how a byte
 * holds its number.
 */
#include "sim/ProbeDateCodec.h"

#include <array>
#include <optional>

namespace {

quint8 toBcd(int value) {
    // Tens go into the high nibble and units into the low one, so 59 becomes 0x59; this works for
    // 0 to 99.
    return quint8(((value / 10) << 4) | (value % 10));
}

std::optional<int> fromBcd(quint8 value) {
    if ((value >> 4) > 9 || (value & 0x0F) > 9)
        return std::nullopt;
    return (value >> 4) * 10 + (value & 0x0F);
}

} // namespace

QByteArray ProbeDateCodec::encode(ProbeKind kind, const QDateTime& time) {
    const QDate date = time.date();
    const QTime clock = time.time();
    // The century is lost here and decode() assumes 2000, so a date in 1999 would come back as
    // 2099.
    const std::array<int, 6> parts = {date.day(),   date.month(),   date.year() % 100,
                                      clock.hour(), clock.minute(), clock.second()};
    QByteArray bytes(6, '\0');
    for (int i = 0; i < 6; ++i)
        bytes[i] =
            char(kind == ProbeKind::Serial ? toBcd(parts[size_t(i)]) : quint8(parts[size_t(i)]));
    return bytes;
}

QDateTime ProbeDateCodec::decode(ProbeKind kind, const QByteArray& bytes) {
    if (bytes.size() < 6)
        return {};
    std::array<int, 6> parts{};
    for (int i = 0; i < 6; ++i) {
        const quint8 byte = quint8(bytes.at(i));
        const std::optional<int> part = kind == ProbeKind::Serial ? fromBcd(byte) : int(byte);
        if (!part)
            return {};
        parts[size_t(i)] = *part;
    }
    const QDate date(2000 + parts[2], parts[1], parts[0]);
    const QTime time(parts[3], parts[4], parts[5]);
    // The year needs its own test because a plain binary byte can reach 255, and 2255 would pass
    // as a valid date.
    if (parts[2] > 99 || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}
