// Every verb of vardelon-cli on fixed inputs, compared byte for byte with the
// outputs recorded in tests/cli/outputs: stdout, stderr and the exit code of the
// main paths, the usage errors and the failures. One home folder is used by the
// whole sequence (a database, day files of the operation log, the probe
// simulator with fixed records), so later steps see what earlier ones stored.
//
// What depends on the moment of the run (the current year in table names, the
// probe's clock, the time in backup file names and in the progress of the
// transfer) and the temporary paths are masked before the comparison.
//
// VARDELON_RECORD_CLI_OUTPUTS=1 writes the files instead of comparing them: run
// it once with a build whose outputs are the reference.
#include "StorageFixture.h"
#include "core/Clock.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "device/SimulatedProbe.h"
#include "logs/OperationLog.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/SqlScriptRunner.h"
#include "storage/TFrZData.h"
#include "support/CliRunner.h"
#include "support/TempHome.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Where a step's probe is.
enum class Probe { None, Usb, Serial };

// How stdout is compared: as bytes, or as one JSON document whose content must
// be the same, now printed indented (the probe operations' JSON was compact
// before every verb printed JSON through one printer).
enum class Stdout { Bytes, ParsedJson };

// One run of the program. The name is also the name of the recorded file, so two steps must not
// share one. Rows that need no probe and compare bytes leave the last two fields at their
// defaults.
struct Step {
    const char* name;
    QStringList arguments;
    Probe probe = Probe::None;
    Stdout compare = Stdout::Bytes;
};

// The records a simulator starts with, one minute apart: minute is raised before it is used, so
// the first TOM gets 06:01:00 and the second 06:02:00. The numbers are 64 bits wide since
// 0xA1000005 is 2701131781, above the largest signed 32-bit value.
QByteArray scenario(std::initializer_list<qint64> toms) {
    QJsonArray records;
    int minute = 0;
    for (const qint64 tom : toms)
        records.append(
            QJsonObject{{"date", "2024-03-01"},
                        {"time", QStringLiteral("06:%1:00").arg(++minute, 2, 10, QChar('0'))},
                        {"tom", tom}});
    return QJsonDocument(QJsonObject{{"records", records}}).toJson(QJsonDocument::Compact);
}

// Fixed when the test is compiled, through a macro that must expand to a string literal. Recording
// writes into the same folder that comparing reads.
const QString RecordedFolder = QStringLiteral(VARDELON_CLI_OUTPUTS_DIR);

// Fixture of one long sequence. A step goes through run, which adds the address of its simulator,
// then through masked, and check stores the text or holds it against the recorded file. The
// database rows, day files and simulators are not made in SetUp, because part of the sequence
// needs a home without them; the test calls the three helpers at their places.
class CliOutputsTest : public ::testing::Test {
protected:
    void SetUp() override { FirebirdEnvironment::prepare(); }

    // The tour of the audit and the reads of the query, written beside the
    // program as another client would.
    void fillDatabase() {
        // Opens the database that the init-db step has made. The inserts below use its TANIMLAR
        // and TUR tables, so this cannot run before that step.
        SideConnection side(home.path() + QStringLiteral("Veri/") + MainDbName);
        // Years long past: this year's tables, made by init-db, are none of them.
        for (const char* table : {"DE2008", "DE2009"})
            SqlScriptRunner::run(side.database(), TFrZData::DeScriptFor(QLatin1String(table)));
        SqlScriptRunner::run(side.database(), TFrZData::ArScriptFor(QStringLiteral("AR2008")));
        // The tour visits 11, 12 and 13, but the reads of probe 7 come as 11, 13, 12, the last of
        // them 20 minutes into 2009 and so in the other table. Guard 6 walks with probe 8 and
        // reads point 11 alone. The TOMID texts match the numbers the simulators hold,
        // 0000A1000005 for 0xA1000005, while 0xDEAD has no row. The first statement that fails
        // ends the function and is shown in the message.
        for (const char* sql : {
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (1, 5, 'Ayşe Işık', "
                 "'0000A1000005')",
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (1, 6, 'Mehmet Öz', "
                 "'0000A1000006')",
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (2, 11, 'Kapı', "
                 "'0000A1000011')",
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (2, 12, 'Depo', "
                 "'0000A1000012')",
                 "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 13, 'Çatı')",
                 "INSERT INTO TANIMLAR (TIP, SICIL, TOMID) VALUES (4, 1, '0000A100000F')",
                 "INSERT INTO TUR (TURNO, AD, TBASMIN, TBASMAX, TSUREMIN, TSUREMAX, NMAX, SIRALI) "
                 "VALUES (1, 'Gece Turu', '00:10', '00:10', '00:05', '01:00', 3, 'T')",
                 "INSERT INTO TUR1 VALUES (1, 1, 11, '00:00', '00:00')",
                 "INSERT INTO TUR1 VALUES (1, 2, 12, '00:00', '00:00')",
                 "INSERT INTO TUR1 VALUES (1, 3, 13, '00:02', '00:30')",
                 "INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '22:00')",
                 "INSERT INTO DE2008 VALUES (7, '31.12.2008 22:05:00', 1, 5, 1, 0)",
                 "INSERT INTO DE2008 VALUES (7, '31.12.2008 22:30:00', 2, 11, 2, 0)",
                 "INSERT INTO DE2008 VALUES (7, '31.12.2008 23:40:00', 3, 13, 2, 0)",
                 "INSERT INTO DE2009 VALUES (7, '01.01.2009 00:20:00', 4, 12, 2, 0)",
                 "INSERT INTO DE2009 VALUES (8, '01.01.2009 00:40:00', 5, 6, 1, 0)",
                 "INSERT INTO DE2009 VALUES (8, '01.01.2009 00:45:00', 6, 11, 2, 0)",
                 "INSERT INTO AR2008 (SICIL, ZAMAN, KALEMNO, YON, KM1) "
                 "VALUES (1, '31.12.2008 08:00:00', 7, 1, 15200)",
                 "INSERT INTO AR2008 (SICIL, ZAMAN, KALEMNO, YON, KM1) "
                 "VALUES (1, '31.12.2008 12:00:00', 7, 0, 15260)",
             })
            ASSERT_EQ(side.exec(QString::fromUtf8(sql)), QString()) << sql;
    }

    // Two days of the operation log, written as the desktop program writes them.
    void writeDayFiles() {
        // LogFolder is a global of the test process. It is put back at the end, so that code
        // running later in the process sees the old folder.
        const QString savedFolder = LogFolder;
        LogFolder = home.path() + QStringLiteral("Log/");
        ASSERT_TRUE(QDir().mkpath(LogFolder));
        FixedClock clock(QDateTime(QDate(2014, 6, 15), QTime(9, 0)));
        // The address of a local object is handed out here, so setAppClock(nullptr) has to come
        // before this function returns.
        setAppClock(&clock);
        // The time is set before the record is begun, so that it is begun on the day wanted.
        // BeginOperationLog returns a reference to the record, and its fields have to be filled
        // before FinishOperationLog is called.
        const auto write = [&](const QDateTime& when, qint32 code, bool succeeded, qint32 count) {
            clock.set(when);
            OperationLogRecord& entry = BeginOperationLog(code);
            entry.ADET = count;
            entry.SAHA1 = 100;
            entry.SAHA2 = 1;
            FinishOperationLog(succeeded);
        };
        // The records differ in day, code, outcome and count, 5 against 40, so the listings show a
        // success beside a failure and a mix-up of the two would be noticed.
        write(QDateTime(QDate(2014, 6, 15), QTime(9, 0)), RecordDownloadCode, true, 5);
        write(QDateTime(QDate(2014, 6, 16), QTime(8, 0)), TomListTeachingCode, false, 40);
        setAppClock(nullptr);
        LogFolder = savedFolder;
    }

    void startSimulators() {
        // Two guards, a vehicle and a TOM nobody defined.
        usbSim = std::make_unique<SimulatedProbe>(
            ProbeKind::Usb, prompt, builtProgram(QStringLiteral("vardelon-probe-sim")));
        ASSERT_TRUE(
            usbSim->launchSimulator(scenario({0xA1000005, 0xA1000006, 0xA100000F, 0xDEAD}), {}))
            << usbSim->error().toStdString();
        // The serial probe holds records of its own, a guard and point 11, so emptying the USB
        // probe leaves these two for the clear steps.
        serialSim = std::make_unique<SimulatedProbe>(
            ProbeKind::Serial, prompt, builtProgram(QStringLiteral("vardelon-probe-sim")));
        ASSERT_TRUE(serialSim->launchSimulator(scenario({0xA1000005, 0xA1000011}), {}))
            << serialSim->error().toStdString();
    }

    // The USB simulator is named through the environment, the serial one through --serial after
    // the step's own arguments. A step that tests --serial itself must use Probe::None: with
    // Probe::Serial the missing port of probe-serial-no-port would be filled in. The simulators
    // are dereferenced without a check, so startSimulators has to come before steps that name a
    // probe.
    CliRun run(const Step& step) {
        QStringList arguments = step.arguments;
        QProcessEnvironment extra;
        if (step.probe == Probe::Usb)
            extra.insert(QStringLiteral("VARDELON_USB_SIM"), usbSim->endpoint());
        if (step.probe == Probe::Serial)
            arguments << QStringLiteral("--serial") << serialSim->endpoint();
        return runCli(arguments, home.path(), extra);
    }

    // The parts of an output that change from run to run, masked.
    QString masked(QString text) const {
        // The home path ends in a slash, as the paths joined to it show. This line masks the
        // folder in front of a file name, the next one the folder named without the slash.
        text.replace(home.path(), QStringLiteral("<HOME>/"));
        text.replace(QDir(home.path()).path(), QStringLiteral("<HOME>"));
        // Null in the steps before startSimulators, which have no port to mask.
        if (serialSim)
            text.replace(serialSim->endpoint(), QStringLiteral("<PORT>"));
        // In 2025, DE2025 would have its year masked, while DE2008 and DE2009 from fillDatabase
        // stay as they are and are compared in full.
        const QString year = QString::number(QDate::currentDate().year());
        for (const auto& [pattern, replacement] : masks(year))
            text.replace(QRegularExpression(pattern), replacement);
        return text;
    }

    // Pairs of pattern and replacement, applied in this order. The word boundaries keep the first
    // from touching a longer name or number. The second takes eight digits, an underscore and six
    // digits, with a counter if there is one, as in 20240301_061500_2, and leaves longer runs of
    // digits alone. The third puts back the word clock and the opening quote it captured, so
    // masked JSON still parses.
    static std::vector<std::pair<QString, QString>> masks(const QString& year) {
        return {
            // This year's tables made by init-db.
            {QStringLiteral("\\b(AR|DE)") + year + QStringLiteral("\\b"),
             QStringLiteral("\\1<YIL>")},
            // Backup files are named after the moment of the download.
            {QStringLiteral("(?<!\\d)\\d{8}_\\d{6}(_\\d+)?(?!\\d)"), QStringLiteral("<ZAMAN>")},
            // The probe's clock runs on from when the simulator started.
            {QStringLiteral("(\"?clock\"?: ?\"?)\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"),
             QStringLiteral("\\1<SAAT>")},
        };
    }

    // The layout of a recorded file, which check takes apart by the same two mark lines; change
    // both together. The outputs go into a single arg call because it replaces in one pass: a %3
    // inside stdout stays text, where chained calls would put stderr in its place.
    static QByteArray recordText(const CliRun& run, const QString& out, const QString& err) {
        return QStringLiteral("exit %1\n--- stdout ---\n%2\n--- stderr ---\n%3")
            .arg(run.exitCode)
            .arg(out, err)
            .toUtf8();
    }

    void check(const Step& step) {
        const CliRun result = run(step);
        // Masking comes before the choice between recording and comparing, so the recorded files
        // hold masked text and both sides have gone through the same patterns.
        const QString out = masked(result.out);
        const QString err = masked(result.err);
        QFile file(RecordedFolder + QLatin1Char('/') + QLatin1String(step.name) +
                   QStringLiteral(".txt"));
        // It is enough that the variable exists; a value of 0 records too. An old file is
        // overwritten and nothing is compared in such a run.
        if (qEnvironmentVariableIsSet("VARDELON_RECORD_CLI_OUTPUTS")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << step.name;
            file.write(recordText(result, out, err));
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no recorded output: " << step.name;
        const QString recorded = QString::fromUtf8(file.readAll());
        const QString stdoutMark = QStringLiteral("\n--- stdout ---\n");
        const QString stderrMark = QStringLiteral("\n--- stderr ---\n");
        // The first stdout mark is the one after the exit line, and searching for the stderr mark
        // from the end passes over such a line inside stdout. For exit 0 with empty stdout, outAt
        // is 6, the mark has 16 characters and errAt is 22, so the part between is 22 - 6 - 16 = 0
        // characters long.
        const qsizetype outAt = recorded.indexOf(stdoutMark);
        const qsizetype errAt = recorded.lastIndexOf(stderrMark);
        // A missing mark gives -1, and the cuts below would then take the wrong text, so the step
        // stops here.
        ASSERT_TRUE(outAt > 0 && errAt > outAt) << step.name;
        const QString recordedOut =
            recorded.mid(outAt + stdoutMark.size(), errAt - outAt - stdoutMark.size());
        EXPECT_EQ(recorded.left(outAt), QStringLiteral("exit %1").arg(result.exitCode))
            << step.name;
        // stderr is held to the bytes in both modes; the looser comparison is for stdout alone.
        EXPECT_EQ(err, recorded.mid(errAt + stderrMark.size())) << step.name;
        if (step.compare == Stdout::Bytes) {
            EXPECT_EQ(out, recordedOut) << step.name;
            return;
        }
        const QJsonDocument now = QJsonDocument::fromJson(out.toUtf8());
        EXPECT_FALSE(now.isNull()) << step.name << ": " << out.toStdString();
        // With both sides parsed, a recording in compact form still matches an indented output of
        // the same content.
        EXPECT_EQ(now, QJsonDocument::fromJson(recordedOut.toUtf8())) << step.name;
        // Every verb prints its JSON the same way, indented.
        EXPECT_EQ(out, QString::fromUtf8(now.toJson(QJsonDocument::Indented))) << step.name;
    }

    void checkAll(const std::vector<Step>& steps) {
        // Strictly in order, as a step may depend on what an earlier one stored. A fatal assertion
        // in check ends that step alone and the loop goes on, so one missing file does not hide
        // the results of later steps.
        for (const Step& step : steps)
            check(step);
    }

    TempHome home;
    // Handed to both simulators when they are made. Members are destroyed in reverse order, so it
    // must stay declared above them to outlive them.
    SilentPrompt prompt;
    std::unique_ptr<SimulatedProbe> usbSim;
    std::unique_ptr<SimulatedProbe> serialSim;
};

// Command lines refused before any file is touched, and the global usage.
const std::vector<Step>& usageSteps() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. The expected exit codes are in the recorded files, not here. Many rows vary a good
    // command line by one flaw: a missing value, a word for a number, an unknown option, reversed
    // dates. The clear and delete rows lack --yes or carry a bad argument, so they have to end in
    // a refusal.
    static const std::vector<Step> steps = {
        {"usage-none", {}},
        {"usage-help", {"--help"}},
        {"usage-h", {"-h"}},
        {"usage-help-unknown-verb", {"--help", "nope"}},
        {"usage-unknown-verb", {"nope"}},
        {"config-extra", {"config", "fazla"}},
        {"config-extra-option", {"config", "--fazla", "iki"}},
        {"init-db-extra", {"init-db", "fazla"}},
        {"audit-unknown-option",
         {"audit", "--tour", "1", "--from", "31.12.2008", "--to", "31.12.2008", "--kalem", "7"}},
        {"audit-positional", {"audit", "hemen", "--tour", "1"}},
        {"audit-missing-value", {"audit", "--tour", "1", "--from", "31.12.2008", "--to"}},
        {"audit-required", {"audit", "--from", "31.12.2008", "--to", "31.12.2008"}},
        {"audit-bad-tour",
         {"audit", "--tour", "bir", "--from", "31.12.2008", "--to", "31.12.2008"}},
        {"audit-bad-probe",
         {"audit", "--tour", "1", "--from", "31.12.2008", "--to", "31.12.2008", "--probe", "-1"}},
        {"audit-bad-guards",
         {"audit", "--tour", "1", "--from", "31.12.2008", "--to", "31.12.2008", "--guards", "5,x"}},
        {"audit-bad-variant",
         {"audit", "--tour", "1", "--from", "31.12.2008", "--to", "31.12.2008", "--variant",
          "all"}},
        {"audit-bad-date", {"audit", "--tour", "1", "--from", "32.12.2008", "--to", "31.12.2008"}},
        {"audit-date-with-time",
         {"audit", "--tour", "1", "--from", "31.12.2008 22:00:00", "--to", "31.12.2008"}},
        {"audit-reversed", {"audit", "--tour", "1", "--from", "02.01.2009", "--to", "01.01.2009"}},
        {"query-bad-date", {"query", "--from", "32.01.2009", "--to", "01.02.2009"}},
        {"query-short-time", {"query", "--from", "01.01.2009 10:00", "--to", "01.02.2009"}},
        {"query-required", {"query", "--from", "01.01.2009", "--rows"}},
        {"query-missing-value", {"query", "--from", "01.01.2009", "--to"}},
        {"query-bad-probe",
         {"query", "--from", "01.01.2009", "--to", "01.02.2009", "--probe", "yedi"}},
        {"query-unknown-option",
         {"query", "--from", "01.01.2009", "--to", "01.02.2009", "--kalem", "7"}},
        {"query-positional", {"query", "hepsi"}},
        {"log-none", {"log"}},
        {"log-list", {"log", "list"}},
        {"log-show-extra", {"log", "show", "x"}},
        {"log-option", {"log", "show", "--tum"}},
        {"records-none", {"records"}},
        {"records-unknown", {"records", "sil"}},
        {"records-extra", {"records", "list", "x"}},
        {"probe-none", {"probe"}},
        {"probe-unknown-action", {"probe", "uç"}},
        {"probe-number-extra", {"probe", "number", "5"}},
        {"probe-set-number-none", {"probe", "set-number"}},
        {"probe-set-clock-two", {"probe", "set-clock", "01.02.2008", "10:00:00"}},
        {"probe-serial-no-port", {"probe", "status", "--serial"}},
        {"probe-unknown-option", {"probe", "status", "--hizli"}},
        {"probe-help", {"probe", "--help"}},
        {"probe-info-extra", {"probe", "info", "x"}},
        {"probe-scan-link", {"probe", "scan", "--serial", "/dev/null"}},
        {"download-serial-no-port", {"download", "--serial"}},
        {"download-unknown-option", {"download", "--sil"}},
        {"download-positional", {"download", "hemen"}},
        {"clear-without-yes", {"clear"}},
        {"clear-positional", {"--yes", "clear", "hemen"}},
        {"clear-serial-no-port", {"--yes", "clear", "--serial"}},
        {"clear-unknown-option", {"clear", "--hepsi"}},
        {"tom-help", {"tom", "--help"}},
        {"tom-unknown-action", {"tom", "yap"}},
        {"tom-bad-number", {"tom", "set", "1", "bir"}},
        {"tom-unread-option", {"tom", "find", "--name", "x"}},
        {"vehicle-help", {"vehicle", "--help"}},
        {"vehicle-unknown-action", {"vehicle", "yap"}},
        {"vehicle-bad-time", {"vehicle", "set-movement", "1", "31.12.2008"}},
        {"compliance-help", {"compliance", "--help"}},
        {"tour-help", {"tour", "--help"}},
        {"tour-unknown-action", {"tour", "yap"}},
        {"tour-show-bad-number", {"tour", "show", "bir"}},
        {"tour-save-unreadable", {"tour", "save", "/yok/tur.json"}},
        {"probes-help", {"probes", "--help"}},
        {"probes-none", {"probes"}},
        {"probes-bad-number", {"probes", "add", "beş"}},
        {"probes-set-without-name", {"probes", "set", "5"}},
        {"probes-delete-without-yes", {"probes", "delete", "5"}},
    };
    return steps;
}

TEST_F(CliOutputsTest, TheOutputsOfEveryVerbAreAsRecorded) {
    // Run first, while the home is still empty, so that the outputs cannot depend on stored data.
    checkAll(usageSteps());
    // The steps before init-db need a home without a database, and records-list-no-log one without
    // day files, so the list stands before fillDatabase and writeDayFiles. init-db runs twice: the
    // second time, with --json, it meets the database made by the first.
    checkAll({
        {"config", {"config"}},
        {"config-json", {"--json", "config"}},
        // Without a database: only init-db makes one.
        {"query-no-database", {"query", "--from", "01.03.2024", "--to", "02.03.2024"}},
        {"audit-no-database",
         {"audit", "--tour", "1", "--from", "01.03.2024", "--to", "02.03.2024"}},
        {"log-no-database", {"log", "show"}},
        {"records-import-no-database", {"records", "import"}},
        {"records-list-no-log", {"records", "list"}},
        {"download-no-database", {"download", "--keep", "--serial", "/dev/null"}},
        {"init-db", {"init-db"}},
        {"init-db-json", {"--json", "init-db"}},
    });
    fillDatabase();
    writeDayFiles();
    // Order matters inside this list too. A movement is given for 17:00 and the one at 08:00
    // deleted between the two listings of movements, so the second records the outcome. Probe 7 is
    // added before it is added again, 32768 is one above the largest signed 16-bit number, and 300
    // is deleted after both listings of probes. 2030 serves as the year without tables:
    // fillDatabase makes those of 2008 and 2009, init-db those of the current year.
    checkAll({
        {"query", {"query", "--from", "31.12.2008", "--to", "01.01.2009 23:59:59"}},
        {"query-json", {"--json", "query", "--from", "31.12.2008", "--to", "01.01.2009"}},
        {"query-rows", {"query", "--rows", "--from", "31.12.2008", "--to", "01.01.2009 23:59:59"}},
        {"query-rows-probe",
         {"query", "--from", "31.12.2008", "--to", "01.01.2009 23:59:59", "--probe", "8",
          "--rows"}},
        {"query-no-year-table", {"query", "--from", "01.01.2030", "--to", "02.01.2030"}},
        {"audit", {"audit", "--tour", "1", "--from", "31.12.2008", "--to", "31.12.2008"}},
        {"audit-json-errors",
         {"--json", "audit", "--variant", "errors", "--tour", "1", "--from", "31.12.2008", "--to",
          "31.12.2008"}},
        {"audit-unchecked-guards",
         {"audit", "--tour", "1", "--from", "31.12.2008", "--to", "31.12.2008", "--variant",
          "unchecked", "--guards", "5,6", "--probe", "7"}},
        {"audit-no-tour", {"audit", "--tour", "9", "--from", "31.12.2008", "--to", "31.12.2008"}},
        {"audit-no-year-table",
         {"audit", "--tour", "1", "--from", "01.01.2030", "--to", "01.01.2030"}},
        {"compliance", {"compliance", "--tour", "1", "--from", "31.12.2008", "--to", "01.01.2009"}},
        {"compliance-json",
         {"--json", "compliance", "--all-tours", "--from", "31.12.2008", "--to", "31.12.2008"}},
        {"log-show", {"log", "show"}},
        {"log-show-json", {"--json", "log", "show"}},
        {"tom-list", {"tom", "list"}},
        {"tom-list-json", {"--json", "tom", "list", "--type", "2"}},
        {"tom-search", {"tom", "search", "a", "--field", "İsim"}},
        {"vehicle-movements", {"vehicle", "movements", "1", "--year", "2008"}},
        {"vehicle-set-movement-json",
         {"--json", "vehicle", "set-movement", "1", "31.12.2008 17:00:00", "--km", "15300",
          "--year", "2008"}},
        {"vehicle-delete-movement",
         {"--yes", "vehicle", "delete-movement", "1", "31.12.2008 08:00:00", "--year", "2008"}},
        {"vehicle-movements-json", {"--json", "vehicle", "movements", "1", "--year", "2008"}},
        {"vehicle-no-year-table", {"vehicle", "movements", "1", "--year", "2030"}},
        {"tour-list", {"tour", "list"}},
        {"tour-show", {"tour", "show", "1"}},
        {"tour-show-json", {"--json", "tour", "show", "1"}},
        {"tour-show-missing", {"tour", "show", "9"}},
        {"tour-delete-without-yes", {"tour", "delete", "1"}},
        {"probes-add", {"probes", "add", "300", "--name", "Gece Kalemi"}},
        {"probes-add-json", {"--json", "probes", "add", "7"}},
        {"probes-add-twice", {"probes", "add", "7", "--name", "İkinci"}},
        {"probes-add-range", {"probes", "add", "32768"}},
        {"probes-set", {"probes", "set", "7", "--name", "Gündüz Şükrü"}},
        {"probes-set-missing", {"probes", "set", "8", "--name", "Yok"}},
        {"probes-list", {"probes", "list"}},
        {"probes-list-json", {"--json", "probes", "list"}},
        {"probes-delete-json", {"--json", "--yes", "probes", "delete", "300"}},
    });
    // The steps above need no probe. From here the two simulators run on to the end of the test
    // and keep their state between steps.
    startSimulators();
    // The USB probe's number goes to 300 and then 301 before probe-number-json reads it, and its
    // clock is set before it is read. download-json-keep must come before download-clear: it
    // leaves the four records in place, the clearing step takes them off, and the download-empty
    // steps then meet an empty probe. On the serial side clear-json removes the two records and
    // clear-empty finds none. The first import stands before the listings and the rebuild, so
    // these have imported records to work on.
    checkAll({
        {"probe-status", {"probe", "status"}, Probe::Usb},
        {"probe-status-json", {"--json", "probe", "status"}, Probe::Usb, Stdout::ParsedJson},
        {"probe-number", {"probe", "number"}, Probe::Usb},
        {"probe-set-number", {"probe", "set-number", "300"}, Probe::Usb},
        {"probe-set-number-json",
         {"probe", "--json", "set-number", "301"},
         Probe::Usb,
         Stdout::ParsedJson},
        {"probe-number-json", {"--json", "probe", "number"}, Probe::Usb, Stdout::ParsedJson},
        {"probe-set-number-range", {"probe", "set-number", "32768"}, Probe::Usb},
        {"probe-set-clock", {"probe", "set-clock", "01.02.2008 10:11:12"}, Probe::Usb},
        {"probe-set-clock-json",
         {"--json", "probe", "set-clock", "01.02.2008 10:11:12"},
         Probe::Usb,
         Stdout::ParsedJson},
        {"probe-set-clock-bad", {"probe", "set-clock", "31.02.2008 10:00:00"}, Probe::Usb},
        {"probe-set-clock-date-only", {"probe", "set-clock", "01.02.2008"}, Probe::Usb},
        {"probe-clock", {"probe", "clock"}, Probe::Usb},
        {"probe-clock-json", {"--json", "probe", "clock"}, Probe::Usb, Stdout::ParsedJson},
        {"probe-set-clock-century", {"probe", "set-clock", "01.02.2100 10:00:00"}, Probe::Usb},
        {"probe-info", {"probe", "info"}, Probe::Usb},
        {"probe-info-json", {"--json", "probe", "info"}, Probe::Usb, Stdout::ParsedJson},
        {"probe-version", {"probe", "version", "--usb"}, Probe::Usb},
        {"probe-version-json", {"--json", "probe", "version"}, Probe::Usb, Stdout::ParsedJson},
        {"probe-serial-status", {"probe", "status"}, Probe::Serial},
        {"probe-serial-status-json",
         {"--json", "probe", "status"},
         Probe::Serial,
         Stdout::ParsedJson},
        {"probe-serial-version", {"probe", "version"}, Probe::Serial},
        {"probe-serial-info", {"probe", "info"}, Probe::Serial},
        {"probe-serial-clock", {"probe", "clock"}, Probe::Serial},
        {"probe-serial-missing-port", {"probe", "number", "--serial", "/yok/port"}},
        {"download-json-keep", {"--json", "download", "--keep"}, Probe::Usb, Stdout::ParsedJson},
        {"download-clear", {"download", "--clear"}, Probe::Usb},
        {"download-empty-json", {"download", "--json"}, Probe::Usb, Stdout::ParsedJson},
        {"download-empty", {"download", "--clear", "--keep"}, Probe::Usb},
        {"clear-json", {"--yes", "--json", "clear"}, Probe::Serial, Stdout::ParsedJson},
        {"clear-empty", {"clear", "--yes"}, Probe::Serial},
        {"clear-empty-json", {"clear", "--yes", "--json", "--usb"}, Probe::Usb, Stdout::ParsedJson},
        {"clear-missing-port", {"--yes", "clear", "--serial", "/yok/port"}},
        {"records-import", {"records", "import"}},
        {"records-list", {"records", "list"}},
        {"records-list-json", {"--json", "records", "list"}},
        {"records-rebuild", {"records", "rebuild"}},
        {"records-rebuild-json", {"records", "rebuild", "--json"}},
        {"records-import-json", {"--json", "records", "import"}},
    });
}

} // namespace
