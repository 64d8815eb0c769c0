/*
 * Turns six clock bytes into fields, a QDateTime or text, and a QDateTime back into bytes. The
 * bytes are stored undecoded, and each accessor decodes its own through decoded(), which applies
 * the mask and the generation's encoding. Validity is judged only when asked for, so the text
 * methods also print bytes that form no real date.
 */
#include "ProbeDateTime.h"

#include "core/TurkishFormat.h"

namespace {

constexpr quint8 MonthMask = 0x1F;
constexpr quint8 SecondMask = 0x7F;

int fromBcd(quint8 byte) {
    const int tens = byte >> 4;
    const int units = byte & 0x0F;
    // Each half must be a decimal digit: 0x25 gives 25, but 0x3A has units of 10 and gives -1.
    return tens > 9 || units > 9 ? -1 : tens * 10 + units;
}

quint8 toBcd(int value) {
    // Holds for 0 to 99 only, which the fields of a valid date and time meet: 25 becomes 0x25.
    return quint8(((value / 10) << 4) | (value % 10));
}

} // namespace

ProbeDateTime::ProbeDateTime() : ProbeDateTime(ProbeKind::Serial, QByteArray()) {}

ProbeDateTime::ProbeDateTime(ProbeKind kind, const QByteArray& bytes)
    : kind_(kind), bytes_(bytes.left(Size)) {
    bytes_.resize(Size, '\0');
}

ProbeDateTime ProbeDateTime::fromDateTime(ProbeKind kind, const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // The order must match the Field enum, whose values index the stored bytes.
    const int values[Size] = {date.day(),  date.month(),  date.year() % 100,
                              time.hour(), time.minute(), time.second()};
    QByteArray bytes(Size, '\0');
    for (int i = 0; i < Size; ++i)
        bytes[i] = char(kind == ProbeKind::Serial ? toBcd(values[i]) : quint8(values[i]));
    return ProbeDateTime(kind, bytes);
}

int ProbeDateTime::decoded(Field field, quint8 mask) const {
    // The mask has to come before the BCD step: a serial month byte of 0x32 becomes 0x12 and so
    // 12, whereas unmasked it would decode to 32.
    const quint8 byte = byteAt(field) & mask;
    return kind_ == ProbeKind::Serial ? fromBcd(byte) : byte;
}

int ProbeDateTime::day() const {
    return decoded(Day, 0xFF);
}

int ProbeDateTime::month() const {
    return decoded(Month, MonthMask);
}

int ProbeDateTime::year() const {
    const int yearInCentury = decoded(Year, 0xFF);
    return yearInCentury < 0 ? -1 : 2000 + yearInCentury;
}

int ProbeDateTime::hour() const {
    return decoded(Hour, 0xFF);
}

int ProbeDateTime::minute() const {
    return decoded(Minute, 0xFF);
}

int ProbeDateTime::second() const {
    return decoded(Second, SecondMask);
}

bool ProbeDateTime::isValid() const {
    // An undecodable field is -1 and fails one of these tests; a binary year byte of 100 or more
    // fails the upper limit.
    return year() >= 2000 && year() <= 2099 && QDate::isValid(year(), month(), day()) &&
           QTime::isValid(hour(), minute(), second());
}

QDateTime ProbeDateTime::toDateTime() const {
    if (!isValid())
        return QDateTime();
    return QDateTime(QDate(year(), month(), day()), QTime(hour(), minute(), second()));
}

QString ProbeDateTime::recordText() const {
    const char date = TurkishFormat::DateSeparator.toLatin1();
    const char time = TurkishFormat::TimeSeparator.toLatin1();
    const char* format = kind_ == ProbeKind::Serial ? "%02X%c%02X%c20%02X %02X%c%02X%c%02X"
                                                    : "%02d%c%02d%c20%02d %02d%c%02d%c%02d";
    return QString::asprintf(format, byteAt(Day), date, byteAt(Month) & MonthMask, date,
                             byteAt(Year), byteAt(Hour), time, byteAt(Minute), time,
                             byteAt(Second) & SecondMask);
}

QString ProbeDateTime::clockText() const {
    const char* format = kind_ == ProbeKind::Serial ? "%02x/%02X/20%02X %02X:%02X:%02X"
                                                    : "%02d/%02d/20%02d %02d:%02d:%02d";
    return QString::asprintf(format, byteAt(Day), byteAt(Month), byteAt(Year), byteAt(Hour),
                             byteAt(Minute), byteAt(Second));
}
