// `vardelon-cli log show` on a home folder of its own, with day files that the
// writer of this build left in its Log folder.
#include "core/Clock.h"
#include "core/LogFolder.h"
#include "logs/OperationLog.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes day files inside the test process with the application's own log writer, then lets a
// separate CLI process list them. Both meet in the temporary home: the global LogFolder points
// into it, and the CLI is given the same home. A fixed clock decides the dates of the entries.
class LogCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything can fail, because gtest runs TearDown even after a failed SetUp
        // and would otherwise restore an empty folder.
        savedFolder_ = LogFolder;
        // QTemporaryDir gives its path without a trailing slash, so the separator is added here.
        LogFolder = home_.path() + QStringLiteral("/Log/");
        ASSERT_TRUE(QDir().mkpath(LogFolder));
        setAppClock(&clock_);
        const CliRun init = run({QStringLiteral("init-db")});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }
    // Both globals outlive the test. The clock pointer has to be reset before the fixture and its
    // clock_ member are destroyed, or it would dangle.
    void TearDown() override {
        setAppClock(nullptr);
        LogFolder = savedFolder_;
    }

    CliRun run(const QStringList& arguments) { return runCli(arguments, home_.path()); }

    // Logs one operation. The clock is set first so that the entry carries the given time, and the
    // fields are filled between begin and finish. What tom means depends on the code: a download
    // lists 100 as the counter "Sayaç: 100", a TOM search lists 0x1A2B as the TOM 000000001A2B.
    void write(const QDateTime& when, qint32 code, bool succeeded, qint32 count, qint32 tom = 0,
               const QString& name = QString()) {
        clock_.set(when);
        OperationLogRecord& entry = BeginOperationLog(code);
        entry.ADET = count;
        entry.SAHA1 = tom;
        entry.SAHA2 = 1;
        entry.setSaatText(name);
        FinishOperationLog(succeeded);
    }
    // Two days: a download and a failed TOM search, then a taught TOM list.
    void writeTwoDays() {
        // Three writes lead to five rows, because each day's file opens with a start entry of its
        // own.
        const QDate first(2014, 6, 15);
        write(QDateTime(first, QTime(9, 0)), RecordDownloadCode, true, 5, 100);
        write(QDateTime(first, QTime(9, 30, 15)), TomSearchCode, false, 0, 0x1A2B);
        write(QDateTime(first.addDays(1), QTime(8, 0)), TomListTeachingCode, true, 40);
    }

    QTemporaryDir home_;
    QString savedFolder_;
    FixedClock clock_{QDateTime(QDate(2014, 6, 15), QTime(9, 0))};
};

TEST_F(LogCommandTest, ShowPrintsOneLinePerEntry) {
    writeTwoDays();
    const CliRun result = run({QStringLiteral("log"), QStringLiteral("show")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The start entries carry the time of the first operation of their day and leave the result
    // and description columns empty.
    EXPECT_EQ(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{
                  QStringLiteral("15.06.2014 09:00:00\tDosya Başlangıcı\t\t"),
                  QStringLiteral("15.06.2014 09:00:00\tKayıt Aktarımı\tBaşarılı\tKayıt Sayısı: 5"
                                 "         Vardelon No: 1         Sayaç: 100"),
                  QStringLiteral("15.06.2014 09:30:15\tBilgisayarda TOM Arama\tBaşarısız\t"
                                 "000000001A2B"),
                  QStringLiteral("16.06.2014 08:00:00\tDosya Başlangıcı\t\t"),
                  QStringLiteral("16.06.2014 08:00:00\tVardelon'e TOM Öğretme\tBaşarılı\t"
                                 "TOM Sayısı: 40"),
              }));

    // A second run lists the same rows, not twice as many.
    EXPECT_EQ(run({QStringLiteral("log"), QStringLiteral("show")}).out, result.out);
}

TEST_F(LogCommandTest, JsonCarriesTheTextsAndTheStoredFields) {
    writeTwoDays();
    const CliRun result =
        run({QStringLiteral("--json"), QStringLiteral("log"), QStringLiteral("show")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 5);
    // Row 0 is the start entry and row 1 the download, so the search is row 2.
    const QJsonObject search = rows[2].toObject();
    EXPECT_EQ(search.value(QStringLiteral("TarihText")).toString(),
              QStringLiteral("15.06.2014 09:30:15"));
    // TARIH counts days from 30 December 1899 with the time as a fraction: 15 June 2014 is 41805,
    // and 09:30:15 is 34215 of 86400 seconds, about 0.396.
    EXPECT_DOUBLE_EQ(search.value(QStringLiteral("TARIH")).toDouble(),
                     41805.0 + (9 * 3600 + 30 * 60 + 15) / 86400.0);
    EXPECT_EQ(search.value(QStringLiteral("IslemStr")).toString(),
              QStringLiteral("Bilgisayarda TOM Arama"));
    EXPECT_EQ(search.value(QStringLiteral("SonucStr")).toString(), QStringLiteral("Başarısız"));
    EXPECT_EQ(search.value(QStringLiteral("Aciklama")).toString(), QStringLiteral("000000001A2B"));
    EXPECT_EQ(search.value(QStringLiteral("ISLEM")).toInt(), 10);
    EXPECT_EQ(search.value(QStringLiteral("SONUC")).toInt(), 2);
    // The stored field stays a plain number, while Aciklama shows the same value as twelve hex
    // digits.
    EXPECT_EQ(search.value(QStringLiteral("SAHA1")).toInt(), 0x1A2B);
    EXPECT_EQ(search.value(QStringLiteral("SAHA2")).toInt(), 1);
    // The empty name is stored as a field of 20 blanks, and the JSON passes it on untrimmed.
    EXPECT_EQ(search.value(QStringLiteral("SAAT")).toString(), QString(20, QLatin1Char(' ')));
    const QJsonObject start = rows[3].toObject();
    EXPECT_EQ(start.value(QStringLiteral("ISLEM")).toInt(), 158);
    // The start entry stores result 1, yet its result text is empty, so the text cannot be derived
    // from SONUC alone.
    EXPECT_EQ(start.value(QStringLiteral("SONUC")).toInt(), 1);
    EXPECT_EQ(start.value(QStringLiteral("SonucStr")).toString(), QString());
    // A missing field would be undefined and not a number, so this checks that the fields are
    // present without fixing their values.
    for (const char* field : {"ADET", "SAHA3", "SAHA4"})
        EXPECT_TRUE(start.value(QLatin1String(field)).isDouble()) << field;
}

TEST_F(LogCommandTest, WithoutDayFilesNothingIsListed) {
    // SetUp has already run init-db, so the empty list also shows that creating the database logs
    // no operation.
    const CliRun result =
        run({QStringLiteral("--json"), QStringLiteral("log"), QStringLiteral("show")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(result.out.toUtf8()).array().isEmpty())
        << result.out.toStdString();
}

TEST_F(LogCommandTest, AnythingButShowIsAUsageError) {
    // The cases are a missing subcommand, an unknown one and one argument too many.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("log")},
          QStringList{QStringLiteral("log"), QStringLiteral("list")},
          QStringList{QStringLiteral("log"), QStringLiteral("show"), QStringLiteral("x")}}) {
        const CliRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("Kullanım: vardelon-cli [--json] log show")))
            << result.err.toStdString();
        // The usage text belongs on standard error, so a script reading standard output gets
        // nothing to misparse.
        EXPECT_TRUE(result.out.isEmpty());
    }
}

} // namespace
