/*
 * Turns the bytes of a backup file into record texts and a list of problems. readFile fetches the
 * bytes and read picks one slot layout for the whole file, then cuts it into slots. Each slot
 * passes through masking, decoding and a calendar check, and ends as either one record or one
 * problem. The stored field values are kept beside the decoded ones, so a problem can show what
 * the file really holds.
 */
#include "BackupFileReader.h"

#include "core/LogFolder.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

namespace {

constexpr int tomOffset = 6;
constexpr int recordSize = 10;

// The six date and time fields of a record, as stored (BCD or binary).
struct ClockFields {
    int day;
    int month;
    int year;
    int hour;
    int minute;
    int second;
};

// Goes through unsigned char because plain char may be signed: 0x95 must come out as 149, not
// -107, for the comparisons and shifts that follow.
int byteAt(const char* slot, int offset) {
    return static_cast<unsigned char>(slot[offset]);
}

// Looks at whole slots only; bytes after the last one have no say. With a count of 0 it returns
// true, so the caller has to rule that out.
bool serialTailsAreZero(const QByteArray& bytes, qsizetype slotCount) {
    const char* data = bytes.constData();
    for (qsizetype slot = 0; slot < slotCount; ++slot) {
        const char* tail = data + slot * BackupFileReader::SerialSlotSize + recordSize;
        for (int i = 0; i < BackupFileReader::SerialSlotSize - recordSize; ++i) {
            if (tail[i] != 0)
                return false;
        }
    }
    return true;
}

// A BCD time byte above "89" is taken as 0, before the halt flag is removed.
int serialTimeByte(int byte) {
    return byte > 0x89 ? 0 : byte;
}

ClockFields storedFields(const char* slot, BackupSlotKind kind) {
    // The mask drops the record kind from the month byte: 0x66 becomes 0x06.
    ClockFields fields{byteAt(slot, 0), byteAt(slot, 1) & 0x1F, byteAt(slot, 2),
                       byteAt(slot, 3), byteAt(slot, 4),        byteAt(slot, 5)};
    if (kind == BackupSlotKind::Serial) {
        fields.hour = serialTimeByte(fields.hour);
        fields.minute = serialTimeByte(fields.minute);
        fields.second = serialTimeByte(fields.second);
    }
    // Must come after the check against 0x89. Masked first, 0x95 would turn into 0x15 and pass as
    // 15 seconds instead of 0; 0x85 passes the check and becomes 0x05.
    fields.second &= 0x7F;
    return fields;
}

// -1 for a byte that is not two BCD digits.
int bcdValue(int byte) {
    // 0x59 splits into 5 and 9 and gives 59; 0x5A has a low digit of 10 and gives -1.
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    return (high > 9 || low > 9) ? -1 : high * 10 + low;
}

// The fields as numbers; false when a BCD byte holds a digit above 9.
bool decodedFields(ClockFields stored, BackupSlotKind kind, ClockFields& decoded) {
    // On false, `decoded` is left partly converted and must not be used.
    decoded = stored;
    if (kind == BackupSlotKind::Usb)
        return true;
    int* const fields[] = {&decoded.day,  &decoded.month,  &decoded.year,
                           &decoded.hour, &decoded.minute, &decoded.second};
    for (int* field : fields) {
        *field = bcdValue(*field);
        if (*field < 0)
            return false;
    }
    return true;
}

// The year limit matters for binary slots: a byte of 120 would otherwise make a valid date in
// 2120, which does not fit the two-digit year of the text.
bool isRealMoment(const ClockFields& fields) {
    return fields.year <= 99 && QDate::isValid(2000 + fields.year, fields.month, fields.day) &&
           QTime::isValid(fields.hour, fields.minute, fields.second);
}

// The base selects the notation: 0x3C in base 16 gives "3C", 47 in base 10 gives "47".
void appendTwoDigits(QString& text, int value, int base) {
    static const char digits[] = "0123456789ABCDEF";
    text += QLatin1Char(digits[(value / base) % 16]);
    text += QLatin1Char(digits[value % base]);
}

// "dd.mm.20yy hh:nn:ss": BCD bytes printed in hexadecimal give their decimal
// digits, binary bytes are printed in decimal. A binary byte above 99 cannot be
// part of a valid slot and is only ever printed in a problem's reason.
QString saatText(const ClockFields& fields, int base) {
    QString text;
    text.reserve(19);
    // Two digits cannot show a binary byte above 99: 200 would come out as "40", so it is written
    // in full.
    const auto two = [&](int value) {
        if (base == 10 && value > 99)
            text += QString::number(value);
        else
            appendTwoDigits(text, value, base);
    };
    two(fields.day);
    text += QLatin1Char('.');
    two(fields.month);
    text += QLatin1String(".20");
    two(fields.year);
    text += QLatin1Char(' ');
    two(fields.hour);
    text += QLatin1Char(':');
    two(fields.minute);
    text += QLatin1Char(':');
    two(fields.second);
    return text;
}

QString tomIdText(const char* slot) {
    QString text = QStringLiteral("0000");
    text.reserve(12);
    // Runs from the highest byte down, as the value is little-endian: bytes 78 56 34 12 give
    // "000012345678".
    for (int offset = tomOffset + 3; offset >= tomOffset; --offset)
        appendTwoDigits(text, byteAt(slot, offset), 16);
    return text;
}

void readSlot(const char* slot, int number, BackupSlotKind kind, const QString& fileName,
              BackupFileContent& content) {
    const ClockFields stored = storedFields(slot, kind);
    const int base = kind == BackupSlotKind::Serial ? 16 : 10;
    ClockFields decoded{};
    // Decoding comes first, so the calendar check never sees the -1 of a bad digit.
    if (!decodedFields(stored, kind, decoded) || !isRealMoment(decoded)) {
        content.problems.append(
            {fileName, number,
             QStringLiteral("geçersiz tarih/saat %1").arg(saatText(stored, base))});
        return;
    }
    // Both layouts are plain numbers by now, hence base 10 whatever the kind.
    content.records.append({saatText(decoded, 10), tomIdText(slot)});
}

} // namespace

QString BackupSlotProblem::text() const {
    if (slot > 0)
        return QStringLiteral("%1, kayıt %2: %3").arg(fileName).arg(slot).arg(reason);
    return QStringLiteral("%1: %2").arg(fileName, reason);
}

BackupSlotKind BackupFileReader::recogniseKind(const QByteArray& bytes) {
    const qsizetype size = bytes.size();
    const qsizetype serialSlots = size / SerialSlotSize;
    // 30 bytes may be serial (two slots of 15) and so may 47, which fits neither size; 40 bytes
    // fit only the 10-byte slots.
    const bool lengthAllowsSerial = size % SerialSlotSize == 0 || size % UsbSlotSize != 0;
    // Without the slot count test, a 12-byte file would pass as serial, having no tail to disprove
    // it.
    if (serialSlots > 0 && lengthAllowsSerial && serialTailsAreZero(bytes, serialSlots))
        return BackupSlotKind::Serial;
    return BackupSlotKind::Usb;
}

BackupFileContent BackupFileReader::read(const QByteArray& bytes, const QString& fileName) {
    BackupFileContent content;
    content.kind = recogniseKind(bytes);
    const int slotSize = content.kind == BackupSlotKind::Serial ? SerialSlotSize : UsbSlotSize;
    const qsizetype slotCount = bytes.size() / slotSize;
    content.records.reserve(slotCount);
    for (qsizetype slot = 0; slot < slotCount; ++slot)
        readSlot(bytes.constData() + slot * slotSize, int(slot + 1), content.kind, fileName,
                 content);
    // A serial file of 47 bytes has three slots and 2 bytes over, reported as slot 4.
    const qsizetype rest = bytes.size() - slotCount * slotSize;
    if (rest > 0) {
        content.problems.append(
            {fileName, int(slotCount + 1),
             QStringLiteral("dosyanın sonundaki %1 bayt tam bir kayıt değil").arg(rest)});
    }
    return content;
}

BackupFileContent BackupFileReader::readFile(const QString& path) {
    const QString fileName = QFileInfo(path).fileName();
    const RegularFileReader::Result file = ReadLogFolderFile(path);
    // An unread file is reported under slot 0, which makes the problem text leave out the record
    // number.
    if (!file.read()) {
        BackupFileContent content;
        content.problems.append({fileName, 0, file.problem});
        return content;
    }
    return read(file.bytes, fileName);
}
