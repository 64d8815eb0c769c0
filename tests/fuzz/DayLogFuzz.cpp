// Day files are appended to by every process that logs and read back whole by
// the log viewer and by vardelon-cli log; one may be cut short or damaged on disk.
// Whatever its bytes, reading must neither crash nor read past the end, and:
//  - every whole entry is one row, in file order, and reads as the bytes it came
//    from; only the first entry's code and result become those of a file start;
//  - the row's SAAT is the 20 characters of LOG's column, without the C1 control
//    characters that the column's character set refuses (one such row would stop
//    the whole listing);
//  - its timestamp is a real moment or NULL, never an invalid value.
#include "core/TurkishFormat.h"
#include "logs/DayLogReader.h"
#include "logs/OperationLog.h"
#include "logs/OperationLogRow.h"
#include "logs/OperationLogTexts.h"

#include <QDateTime>
#include <QVariant>

#include <cstdlib>

namespace {

constexpr int IslemOffset = 8;
constexpr int SonucOffset = 16;

void check(bool condition) {
    if (!condition)
        std::abort();
}

// The entry's bytes with the first entry's code and result as they were stored.
QByteArray storedForm(const OperationLogRecord& entry, const QByteArray& stored, bool first) {
    QByteArray bytes = entry.toBytes();
    if (first) {
        check(entry.ISLEM == FileStartCode && entry.SONUC == 1);
        bytes.replace(IslemOffset, 4, stored.mid(IslemOffset, 4));
        bytes.replace(SonucOffset, 4, stored.mid(SonucOffset, 4));
    }
    return bytes;
}

void checkRow(const OperationLogRow& row) {
    check(row.SAAT.size() == OperationLogRow::SaatWidth);
    for (const QChar letter : row.SAAT)
        check(letter.unicode() < 0x80 || letter.unicode() > 0x9F);
    const QVariant tarih = row.tarihTimestamp();
    if (!tarih.isNull()) {
        const QDateTime moment = tarih.toDateTime();
        check(moment.isValid() && moment.date().year() >= 1 && moment.date().year() <= 9999);
    }
    // What the viewer and the command line show of it.
    OperationLogTexts::IslemStr(row.ISLEM);
    OperationLogTexts::SonucStr(row.ISLEM, row.SONUC);
    OperationLogTexts::Aciklama(row);
    TurkishFormat::dateTimeText(row.TARIH);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<OperationLogRecord> entries = DayLogReader::entriesOf(bytes);
    check(entries.size() == bytes.size() / OperationLogRecord::Size);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray stored = bytes.mid(i * OperationLogRecord::Size, OperationLogRecord::Size);
        check(storedForm(entries[i], stored, i == 0) == stored);
        checkRow(OperationLogRow::fromEntry(entries[i]));
    }
    return 0;
}
