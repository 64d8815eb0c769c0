/*
 * Cuts a day file into fixed-size entries and marks the first as the file start.
 */
#include "DayLogReader.h"

#include "OperationLog.h"

namespace {

constexpr qint32 Succeeded = 1;

} // namespace

QList<OperationLogRecord> DayLogReader::entriesOf(const QByteArray& dayFile) {
    QList<OperationLogRecord> entries;
    entries.reserve(dayFile.size() / OperationLogRecord::Size);
    // Of 130 bytes, entries at 0 and 56 are read; one at 112 would need 168.
    for (qsizetype at = 0; at + OperationLogRecord::Size <= dayFile.size();
         at += OperationLogRecord::Size)
        entries.append(OperationLogRecord::fromBytes(dayFile.constData() + at));
    if (!entries.isEmpty()) {
        entries.first().ISLEM = FileStartCode;
        entries.first().SONUC = Succeeded;
    }
    return entries;
}
