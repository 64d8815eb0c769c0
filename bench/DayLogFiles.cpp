/*
 * Makes operation log files with repeatable contents and turns such files back into viewer rows.
 * Writing joins the bytes of one day's entries into a file named after the date; reading goes
 * through the matching files and converts each entry. Both append names directly to the folder,
 * which must therefore end in a separator. A failure on either side ends the process with status
 * 1.
 */
#include "DayLogFiles.h"

#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "logs/DayLogReader.h"
#include "logs/OperationLogRecord.h"
#include "logs/OperationLogTable.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

QByteArray dayFile(const QDate& day, int entries) {
    QByteArray bytes;
    const double start = DayCountFromDate(day, QTime(8, 0));
    for (int i = 0; i < entries; ++i) {
        OperationLogRecord entry;
        // Times are fractions of a day, 37.5 seconds apart: entry 96 falls at 09:00, and from
        // entry 1536 on they pass midnight.
        entry.TARIH = start + i * 37.5 / 86400.0;
        entry.ISLEM = i == 0 ? 0 : 1 + i % 13;
        entry.SONUC = i == 0 ? 0 : 1 + i % 2;
        entry.ADET = i * 3;
        entry.SAHA1 = 0x10000 + i;
        entry.SAHA2 = i % 5;
        if (i % 4 == 0)
            entry.setSaatText(QStringLiteral("Ayşe Işık %1").arg(i));
        bytes += entry.toBytes();
    }
    return bytes;
}

} // namespace

void DayLogFiles::write(const QString& folder, const QDate& firstDay, int days, int entriesPerDay) {
    for (int d = 0; d < days; ++d) {
        const QDate day = firstDay.addDays(d);
        QFile file(folder + QStringLiteral("Log_") + day.toString(QStringLiteral("yyyyMMdd")) +
                   QStringLiteral(".Vlg"));
        if (!file.open(QIODevice::WriteOnly) || file.write(dayFile(day, entriesPerDay)) < 0)
            fail("cannot write the day files");
    }
}

std::vector<OperationLogRow> DayLogFiles::rows(const QString& folder) {
    std::vector<OperationLogRow> rows;
    QByteArray bytes;
    for (const QString& name : LogFolderFiles(folder, QStringLiteral("Log*.Vlg"))) {
        // An empty result means the file was read; `bytes` then holds its contents.
        if (!OperationLogTable::readDayFile(folder + name, bytes).isEmpty())
            fail("cannot read a day file");
        for (const OperationLogRecord& entry : DayLogReader::entriesOf(bytes))
            rows.push_back(OperationLogRow::fromEntry(entry));
    }
    return rows;
}
