/*
 * Builds a database with known patrol data for tests that audit and report. The CLI creates the
 * home's database, a side connection adds the yearly DE tables that are still absent, and a list
 * of INSERT statements then fills in definitions, one tour and the reads of three probes. The
 * dates are fixed and cross two year ends, so the data does not depend on the day the test runs.
 */
#include "NightTourHome.h"

#include "StorageFixture.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/SqlScriptRunner.h"
#include "storage/TFrZData.h"
#include "support/CliRunner.h"

#include <gtest/gtest.h>

// Returns void because the ASSERT macros need it. A failure leaves this function but not the
// calling test, which has to check for a fatal failure itself if it must not go on with a
// half-filled home.
void makeNightTourHome(const QString& home) {
    FirebirdEnvironment::prepare();
    // Has to come first, since the side connection opens the database that this run creates.
    const CliRun init = runCli({QStringLiteral("init-db")}, home);
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    SideConnection side(home + QStringLiteral("/Veri/") + MainDbName);
    // init-db made the table of the year the test runs in.
    for (const char* table : {"DE2025", "DE2026", "DE2027"})
        if (side.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                       "RDB$RELATION_NAME = ?"),
                        {QLatin1String(table)})
                .toInt() == 0)
            SqlScriptRunner::run(side.database(), TFrZData::DeScriptFor(QLatin1String(table)));
    // DE rows name no columns, so they depend on the column order of the created table: probe,
    // time, running number, SICIL, TIP and a last 0. SICIL stands before TIP here, the reverse of
    // the TANIMLAR rows: "2, 11, 2" is entry 2, point 11, Kapı. The running number starts again at
    // 1 in DE2026, although probe 7's patrol goes on. Probe 8 shows a tour within its limits: Kapı
    // 02:00, Depo 02:03, Çatı 02:06, which is 3 minutes after Depo where 2 to 30 are allowed.
    for (const char* sql : {
             "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 5, 'Ayşe Işık')",
             "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 6, 'Mehmet Öz')",
             "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 11, 'Kapı')",
             "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 12, 'Depo')",
             "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 13, 'Çatı')",
             "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (3, 1, 'Yangın')",
             "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, NMAX, SIRALI) "
             "VALUES (1, 'Gece Turu', '00:10', '00:10', '00:05', '01:00', 3, 'T')",
             "INSERT INTO TUR1 VALUES (1, 1, 11, '00:00', '00:00')",
             "INSERT INTO TUR1 VALUES (1, 2, 12, '00:00', '00:00')",
             "INSERT INTO TUR1 VALUES (1, 3, 13, '00:02', '00:30')",
             "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '22:00')",
             "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '02:00')",
             "INSERT INTO DE2025 VALUES (7, '31.12.2025 22:05:00', 1, 5, 1, 0)",
             "INSERT INTO DE2025 VALUES (7, '31.12.2025 22:30:00', 2, 11, 2, 0)",
             "INSERT INTO DE2025 VALUES (7, '31.12.2025 23:40:00', 3, 12, 2, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 00:20:00', 1, 13, 2, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 00:21:00', 2, 1, 3, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 00:40:00', 3, 6, 1, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 00:45:00', 4, 11, 2, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 01:55:00', 5, 5, 1, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 02:00:00', 6, 12, 2, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 02:05:00', 7, 11, 2, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 02:06:00', 8, 11, 2, 0)",
             "INSERT INTO DE2026 VALUES (7, '01.01.2026 02:07:00', 9, 0, 32, 0)",
             "INSERT INTO DE2026 VALUES (8, '01.01.2026 01:58:00', 10, 6, 1, 0)",
             "INSERT INTO DE2026 VALUES (8, '01.01.2026 02:00:00', 11, 11, 2, 0)",
             "INSERT INTO DE2026 VALUES (8, '01.01.2026 02:03:00', 12, 12, 2, 0)",
             "INSERT INTO DE2026 VALUES (8, '01.01.2026 02:06:00', 13, 13, 2, 0)",
             // A day after the last slot's deadline (01.01.2026 03:00): never read.
             "INSERT INTO DE2026 VALUES (8, '02.01.2026 03:00:01', 14, 11, 2, 0)",
             // Probe 9, a year later: Mehmet starts the 02:00 slot late, after
             // its late bound but before its deadline (03:00), and reads two
             // points after the deadline; Ayşe's read at 03:30 belongs to the
             // next period and ends his patrol.
             "INSERT INTO DE2027 VALUES (9, '01.01.2027 02:40:00', 1, 6, 1, 0)",
             "INSERT INTO DE2027 VALUES (9, '01.01.2027 02:50:00', 2, 11, 2, 0)",
             "INSERT INTO DE2027 VALUES (9, '01.01.2027 03:05:00', 3, 12, 2, 0)",
             "INSERT INTO DE2027 VALUES (9, '01.01.2027 03:20:00', 4, 13, 2, 0)",
             "INSERT INTO DE2027 VALUES (9, '01.01.2027 03:30:00', 5, 5, 1, 0)",
             "INSERT INTO DE2027 VALUES (9, '01.01.2027 03:35:00', 6, 11, 2, 0)",
         })
        ASSERT_EQ(side.exec(QString::fromUtf8(sql)), QString()) << sql;
}
