#include "ComplianceWeek.h"

#include "storage/SqlScriptRunner.h"
#include "storage/SqlStatement.h"
#include "storage/TFrZData.h"

namespace {

// One read: probe, day of the week (0 = 29.12.2025), "hh:mm", SICIL, TIP.
struct Read {
    int probe;
    int day;
    const char* time;
    int sicil;
    int tip;
};

const Read Reads[] = {
    // Two clean patrols.
    {7, 0, "08:00", 5, 1},
    {7, 0, "08:05", 11, 2},
    {7, 0, "08:15", 12, 2},
    {7, 0, "14:00", 5, 1},
    {7, 0, "14:05", 11, 2},
    {7, 0, "14:15", 12, 2},
    // A late start; nobody starts the 14:00 slot.
    {7, 1, "08:15", 5, 1},
    {7, 1, "08:16", 11, 2},
    {7, 1, "08:25", 12, 2},
    // Points out of order, then an early start of the 14:00 slot.
    {7, 2, "08:02", 5, 1},
    {7, 2, "08:07", 12, 2},
    {7, 2, "08:12", 11, 2},
    {7, 2, "13:45", 5, 1},
    {7, 2, "13:50", 11, 2},
    {7, 2, "14:00", 12, 2},
    // A metal contact; an early start followed by another guard read: a patrol
    // outside the plan, then a clean one.
    {7, 3, "08:01", 5, 1},
    {7, 3, "08:05", 11, 2},
    {7, 3, "08:10", 12, 2},
    {7, 3, "08:12", 0, 32},
    {7, 3, "13:30", 5, 1},
    {7, 3, "14:01", 5, 1},
    {7, 3, "14:05", 11, 2},
    {7, 3, "14:10", 12, 2},
    // Ended after 2 minutes, then after 45.
    {7, 4, "08:00", 5, 1},
    {7, 4, "08:01", 11, 2},
    {7, 4, "08:02", 12, 2},
    {7, 4, "14:00", 5, 1},
    {7, 4, "14:05", 11, 2},
    {7, 4, "14:45", 12, 2},
    // Depo left unchecked; a burst of undefined TOMs.
    {7, 5, "08:03", 5, 1},
    {7, 5, "08:10", 11, 2},
    {7, 5, "14:00", 5, 1},
    {7, 5, "14:05", 11, 2},
    {7, 5, "14:10", 12, 2},
    {7, 5, "14:12", 0, 64},
    // Tour 2: clean, missed, late, clean, Çatı unchecked, a patrol outside the
    // plan and a late one, missed.
    {8, 0, "20:01", 6, 1},
    {8, 0, "20:05", 13, 2},
    {8, 2, "20:20", 6, 1},
    {8, 2, "20:25", 13, 2},
    {8, 3, "19:55", 6, 1},
    {8, 3, "20:00", 13, 2},
    {8, 4, "20:00", 6, 1},
    {8, 5, "20:30", 6, 1},
    {8, 5, "20:40", 6, 1},
    {8, 5, "20:45", 13, 2},
};

const char* const Definitions[] = {
    "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
    "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 6, 'Mehmet Öz')",
    "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 11, 'Kapı')",
    "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 12, 'Depo')",
    "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 13, 'Çatı')",
    "INSERT INTO VARDELON (SNO, AD) VALUES (7, 'Kat 1')",
    "INSERT INTO VARDELON (SNO, AD) VALUES (8, 'Kat 2')",
    "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, SIRALI) "
    "VALUES (1, 'Gündüz', '00:10', '00:10', '00:05', '00:30', 'T')",
    "INSERT INTO TUR1 VALUES (1, 1, 11, '00:00', '00:00')",
    "INSERT INTO TUR1 VALUES (1, 2, 12, '00:00', '00:00')",
    "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '08:00')",
    "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '14:00')",
    "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMAX, SIRALI) "
    "VALUES (2, 'Gece', '00:10', '00:10', '01:00', 'F')",
    "INSERT INTO TUR1 VALUES (2, 1, 13, NULL, NULL)",
    "INSERT INTO TUR2 (TURNO, SAAT) VALUES (2, '20:00')",
    // No start times: every guard read of a day is a patrol outside the plan.
    "INSERT INTO TUR (TURNO, AD, SIRALI) VALUES (3, 'Serbest', 'F')",
    "INSERT INTO TUR1 VALUES (3, 1, 11, NULL, NULL)",
};

const QString Failure = QStringLiteral("Test verisi yazılamadı: ");

} // namespace

void ComplianceWeek::seed(TFrZData& data) {
    SqlScriptRunner::run(data.ZCon(), TFrZData::DeScriptFor(QStringLiteral("DE2025")));
    // The new table takes rows once its definition is committed.
    data.commitMain();
    for (const char* statement : Definitions)
        SqlStatement::run(data.ZCon(), QString::fromUtf8(statement), {}, Failure);
    int number = 0;
    for (const Read& read : Reads) {
        const QDate day = firstDay().addDays(read.day);
        const QDateTime time(day,
                             QTime::fromString(QLatin1String(read.time), QStringLiteral("hh:mm")));
        SqlStatement::run(
            data.ZCon(),
            QStringLiteral("INSERT INTO DE%1 VALUES (?, ?, ?, ?, ?, 0)").arg(day.year()),
            {read.probe, time, ++number, read.sicil, read.tip}, Failure);
    }
    data.commitMain();
}
