// vardelon-cli probe against the probe simulator on both links: what a scheduled
// job or a technician at the terminal sees.
#include "logs/OperationLog.h"
#include "logs/OperationLogRecord.h"
#include "support/CliRunner.h"
#include "support/DayLogFigures.h"
#include "support/ProbeLockHolder.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The simulator as a child process: the serial probe on a pseudo-terminal or the
// USB probe behind its socket.
class Simulator {
public:
    // The simulator prints its endpoint as its first line of output, so waiting for that line also
    // waits until there is an address to hand out. A simulator that prints nothing within ten
    // seconds raises no failure here: endpoint() just stays empty, which is why two tests check it
    // before going on.
    explicit Simulator(const QStringList& arguments) {
        process_.start(builtProgram(QStringLiteral("vardelon-probe-sim")), arguments);
        if (process_.waitForReadyRead(10000))
            endpoint_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    // The child is asked to end and gets up to five seconds for it, because a QProcess destroyed
    // while its program still runs kills it.
    ~Simulator() {
        process_.terminate();
        process_.waitForFinished(5000);
    }
    QString endpoint() const { return endpoint_; }

private:
    QProcess process_;
    QString endpoint_;
};

// GoogleTest builds a new fixture for each test, so the home folder starts empty and neither log
// entries nor a stored port carry over. What does persist within a test is the simulator: every
// CLI call is a process of its own, and a value set by one is read back by the next from the same
// simulator.
class ProbeDeviceCommandTest : public ::testing::Test {
protected:
    CliRun probe(const QStringList& arguments, const QProcessEnvironment& env = {}) {
        return runCli(QStringList{QStringLiteral("probe")} + arguments, home.path(), env);
    }
    // The list is taken by value because the port option is appended to it: {"--json", "info"}
    // runs as `probe --json info --serial ENDPOINT`.
    CliRun serial(const Simulator& sim, QStringList arguments) {
        return probe(arguments << QStringLiteral("--serial") << sim.endpoint());
    }
    // Output that is not a JSON object gives an empty object here, in which lookups yield defaults
    // such as 0 and contains() is false. A test that expects a key to be absent therefore needs
    // another check showing that the output was parsed.
    static QJsonObject json(const CliRun& run) {
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }
    // Today's operation-log entries.
    QStringList logFigures() const {
        // The file is named by the computer's date, not the probe's, so entries made after a
        // set-clock to 2025 are still found in today's file.
        return dayLogFigures(home.filePath(
            QStringLiteral("Log/Log_%1.Vlg").arg(QDate::currentDate().toString(u"yyyyMMdd"))));
    }

    // "code SONUC SAAT" of each entry of today's operation log in the home folder.
    QStringList logLines() const {
        QFile file(home.filePath(QStringLiteral("Log/Log_") +
                                 QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                 QStringLiteral(".Vlg")));
        // A log that was never written counts as no entries, which lets a test expect an empty
        // list after an action that does not log.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        QStringList lines;
        // The first entry starts the file.
        for (qsizetype at = OperationLogRecord::Size; at + OperationLogRecord::Size <= bytes.size();
             at += OperationLogRecord::Size) {
            // The loop bound guarantees a whole record at this offset, so a cut-off tail is
            // ignored. Reading starts one record in: a file of four records gives three lines.
            const OperationLogRecord entry = OperationLogRecord::fromBytes(bytes.constData() + at);
            lines << QStringLiteral("%1 %2 %3")
                         .arg(entry.ISLEM)
                         .arg(entry.SONUC)
                         .arg(entry.saatText());
        }
        return lines;
    }
    // Asks a fresh CLI run instead of reading the settings file, so the tests see the port that a
    // later command would see.
    QString configuredPort() {
        return json(runCli({QStringLiteral("--json"), QStringLiteral("config")}, home.path()))
            .value(QStringLiteral("ComPort"))
            .toString();
    }

    // Outlives the simulators, which are locals of the test bodies, so a socket placed in this
    // folder is not removed while its simulator still runs.
    QTemporaryDir home;
};

// The clock's setting and reads leave the entries the clock window leaves: the
// setting, the read back, then each read.
TEST_F(ProbeDeviceCommandTest, ClockActionsAreLoggedAsTheClockWindowLogsThem) {
    const QString socket = home.filePath(QStringLiteral("usb.sock"));
    Simulator sim({QStringLiteral("--usb"), socket});
    QProcessEnvironment env;
    env.insert(QStringLiteral("VARDELON_USB_SIM"), socket);

    // This one run accounts for two of the three log entries expected below: the setting (code 6)
    // and the read back (code 5). The `clock` run after it adds the third.
    const CliRun set =
        probe({QStringLiteral("set-clock"), QStringLiteral("01.02.2025 10:11:12")}, env);
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // The seconds are left out of the comparison because the probe's clock runs on between setting
    // and reading. Starting at second 12 leaves 48 seconds before the minute changes.
    EXPECT_TRUE(set.out.startsWith(QStringLiteral("clock: 01/02/2025 10:11:")))
        << set.out.toStdString();
    const CliRun read = probe({QStringLiteral("clock")}, env);
    ASSERT_EQ(read.exitCode, 0) << read.err.toStdString();
    const QString shown = read.out.mid(QStringLiteral("clock: ").size()).trimmed();

    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 3) << log.join('\n').toStdString();
    // The setting is logged with dots, as it was typed, while the reads carry the slashes of the
    // probe's answer. The last entry must equal the printed time to the second, since both come
    // from the same read.
    EXPECT_EQ(log[0], QStringLiteral("6 1 01.02.2025 10:11:12"));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("5 1 01/02/2025 10:11:"))) << log[1].toStdString();
    EXPECT_EQ(log[2], QStringLiteral("5 1 ") + shown);

    // A year the probe cannot keep is refused before the probe is reached.
    const CliRun century =
        probe({QStringLiteral("set-clock"), QStringLiteral("01.02.2100 10:11:12")}, env);
    // Exit code 2 marks a refused command line, where a failed link gives 1; the entry count
    // staying at three shows that the refusal was not logged.
    EXPECT_EQ(century.exitCode, 2);
    EXPECT_EQ(logLines().size(), 3);
}

TEST_F(ProbeDeviceCommandTest, InfoListsTheLinesOfTheInformationWindow) {
    Simulator sim({QStringLiteral("--serial")});
    const CliRun info = serial(sim, {QStringLiteral("--json"), QStringLiteral("info")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QJsonObject fields = json(info);
    const QJsonArray lines = fields.value(QStringLiteral("lines")).toArray();
    ASSERT_EQ(lines.size(), 3);
    // The text line is checked against the number in the same answer, so the test depends on no
    // particular probe number. The number is right-aligned to five places: 42 would appear after
    // three extra spaces.
    EXPECT_EQ(lines[1].toString(),
              QStringLiteral("Vardelon No\t\t:     %1")
                  .arg(fields.value(QStringLiteral("probeNumber")).toInt(), 5));
    EXPECT_FALSE(fields.contains(QStringLiteral("batteryLevel")));
    EXPECT_TRUE(logLines().isEmpty()) << "the information is not logged";
}

// The search goes past a port that cannot be opened, stores the port that
// answered, and leaves the setting alone when none answers.
TEST_F(ProbeDeviceCommandTest, ScanFindsTheSerialProbeAndStoresItsPort) {
    Simulator sim({QStringLiteral("--serial")});
    const QString unopenable = QStringLiteral("/dev/aaa-vardelon-no-such-port");
    QProcessEnvironment env;
    // A colon separates the ports in the variable. The one that cannot be opened comes first, so
    // the search has to survive it to reach the simulator.
    env.insert(QStringLiteral("VARDELON_EXTRA_PORTS"), unopenable + u':' + sim.endpoint());

    const CliRun found = probe({QStringLiteral("--json"), QStringLiteral("scan")}, env);
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    const QJsonObject result = json(found);
    const QJsonArray tried = result.value(QStringLiteral("tried")).toArray();
    // Other ports of the machine may be tried as well, so two is a minimum. That the simulator's
    // port is the last entry shows the search stops at the first port that answers.
    ASSERT_GE(tried.size(), 2);
    EXPECT_EQ(tried.first().toString(), unopenable);
    EXPECT_EQ(tried.last().toString(), sim.endpoint());
    EXPECT_EQ(result.value(QStringLiteral("port")).toString(), sim.endpoint());
    EXPECT_TRUE(result.value(QStringLiteral("saved")).toBool());
    // The message goes to stderr, which keeps stdout parseable under --json.
    EXPECT_TRUE(found.err.contains(QStringLiteral("Vardelon bulundu :'") + sim.endpoint()))
        << found.err.toStdString();
    EXPECT_EQ(configuredPort(), sim.endpoint());

    // The simulator keeps running on the port stored a moment ago but is no longer listed. The
    // scan must still fail, so a stored port does not count as found.
    env.insert(QStringLiteral("VARDELON_EXTRA_PORTS"), unopenable);
    const CliRun none = probe({QStringLiteral("--json"), QStringLiteral("scan")}, env);
    EXPECT_EQ(none.exitCode, 1);
    // isNull() is false for a missing key, so this asks for "port" to be present with the value
    // null.
    EXPECT_TRUE(json(none).value(QStringLiteral("port")).isNull());
    EXPECT_FALSE(json(none).value(QStringLiteral("saved")).toBool());
    EXPECT_TRUE(none.err.contains(QStringLiteral("Vardelon bulunamadı!..")));
    EXPECT_EQ(configuredPort(), sim.endpoint());
}

TEST_F(ProbeDeviceCommandTest, SerialProbeAnswersEveryAction) {
    Simulator sim({QStringLiteral("--serial")});
    // Also catches a simulator that did not start, whose endpoint would be empty.
    ASSERT_TRUE(sim.endpoint().startsWith(QStringLiteral("/dev/")));

    const CliRun status = serial(sim, {QStringLiteral("--json"), QStringLiteral("status")});
    ASSERT_EQ(status.exitCode, 0) << status.err.toStdString();
    const QJsonObject fields = json(status);
    for (const char* key :
         {"touchedTomPointer", "counter", "writePointer", "readPointer", "recordAreaEnd",
          "tomListEnd", "recordAreaStart", "probeNumber", "serialNumber", "unreadRecords"})
        EXPECT_TRUE(fields.contains(QLatin1String(key))) << key;
    EXPECT_FALSE(fields.contains(QStringLiteral("batteryLevel")));
    EXPECT_EQ(fields.value(QStringLiteral("touchedTomPointer")).toInt(), 31);

    EXPECT_EQ(serial(sim, {QStringLiteral("set-number"), QStringLiteral("1337")}).exitCode, 0);
    // Comparing whole objects also rules out additional keys beside the number.
    EXPECT_EQ(json(serial(sim, {QStringLiteral("--json"), QStringLiteral("number")})),
              QJsonObject({{"probeNumber", 1337}}));
    // Must come before the clock actions below, which write log entries too. The last figure is 1
    // for success; a failed read ends in 2, as FailuresAndBadInput shows.
    EXPECT_EQ(logFigures(), (QStringList{"7 1337 1", "8 1337 1"}))
        << "the number set and read, logged as the probes window logs them";

    const CliRun set =
        serial(sim, {QStringLiteral("set-clock"), QStringLiteral("01.02.2025 10:11:12")});
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    const QString clock = json(serial(sim, {QStringLiteral("--json"), QStringLiteral("clock")}))
                              .value(QStringLiteral("clock"))
                              .toString();
    EXPECT_TRUE(clock.startsWith(QStringLiteral("01/02/2025 10:11:"))) << clock.toStdString();

    const CliRun version = serial(sim, {QStringLiteral("--json"), QStringLiteral("version")});
    ASSERT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(json(version).contains(QStringLiteral("text")));
    EXPECT_EQ(json(version).value(QStringLiteral("major")).toInt(), 3);
}

TEST_F(ProbeDeviceCommandTest, UsbProbeThroughTheSimulatorsSocket) {
    const QString socket = home.filePath(QStringLiteral("usb.sock"));
    Simulator sim({QStringLiteral("--usb"), socket});
    ASSERT_EQ(sim.endpoint(), socket);
    QProcessEnvironment env;
    env.insert(QStringLiteral("VARDELON_USB_SIM"), socket);

    const CliRun status = probe({QStringLiteral("--json"), QStringLiteral("status")}, env);
    ASSERT_EQ(status.exitCode, 0) << status.err.toStdString();
    EXPECT_EQ(json(status).value(QStringLiteral("touchedTomPointer")).toInt(), 93);
    // The battery fields belong to the USB probe; the serial tests expect "batteryLevel" to be
    // missing.
    EXPECT_TRUE(json(status).contains(QStringLiteral("batteryMillivolts")));
    EXPECT_TRUE(json(status).contains(QStringLiteral("batteryLevel")));

    // 32767 is the upper end of the accepted range; FailuresAndBadInput has 32768 refused.
    EXPECT_EQ(probe({QStringLiteral("set-number"), QStringLiteral("32767")}, env).exitCode, 0);
    EXPECT_EQ(json(probe({QStringLiteral("--json"), QStringLiteral("number")}, env)),
              QJsonObject({{"probeNumber", 32767}}));
    EXPECT_EQ(logFigures(), (QStringList{"7 32767 1", "8 32767 1"}));
}

TEST_F(ProbeDeviceCommandTest, FailuresAndBadInput) {
    // No probe on the line: the link's message, exit 1.
    Simulator sim({QStringLiteral("--serial"), QStringLiteral("--silent-wakeup")});
    const CliRun silent = serial(sim, {QStringLiteral("number")});
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_TRUE(silent.err.contains(QStringLiteral("Vardelon ile Bağlantı sağlanamadı!..")))
        << silent.err.toStdString();
    // With no answer there is no number to log, so the entry carries 0 and the failure result 2.
    EXPECT_EQ(logFigures(), QStringList{"8 0 2"}) << "a failed read is logged as one";

    const CliRun noPort =
        probe({QStringLiteral("number"), QStringLiteral("--serial"), home.filePath("yok")});
    EXPECT_EQ(noPort.exitCode, 1);
    EXPECT_TRUE(noPort.err.contains(QStringLiteral("Haberleşme portu kullanılamıyor.")));

    // Rows with --serial /dev/null name a port that is no probe. Their exit code 2 instead of 1
    // shows that the value is judged before the link gets to fail. Among the values are one above
    // the range (32768), a number not in decimal (0x10), a day that does not exist (31.02) and a
    // date without its time.
    struct {
        QStringList arguments;
        const char* message;
    } const bad[] = {
        {{"uç"}, "Bilinmeyen işlem"},
        {{}, "Bilinmeyen işlem"},
        {{"number", "5"}, "bağımsız değişken almaz"},
        {{"set-number"}, "bir numara ister"},
        {{"set-number", "32768", "--serial", "/dev/null"}, "0 ile 32767 arasında olmalıdır"},
        {{"set-number", "0x10", "--serial", "/dev/null"}, "bir tam sayı olmalıdır"},
        {{"set-clock", "31.02.2025 10:00:00", "--serial", "/dev/null"}, "Geçersiz tarih"},
        {{"set-clock", "01.02.2025", "--serial", "/dev/null"}, "Geçersiz tarih"},
        {{"status", "--serial"}, "port gerekli"},
        {{"status", "--hizli"}, "Bilinmeyen seçenek"},
    };
    for (const auto& c : bad) {
        const CliRun run = probe(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message)))
            << c.arguments.join(' ').toStdString() << ": " << run.err.toStdString();
    }
    // The port that cannot be opened fails the read as a silent probe does.
    EXPECT_EQ(logFigures(), (QStringList{"8 0 2", "8 0 2"}))
        << "a refused command line logs nothing";
}

const QString InUse = QStringLiteral("Vardelon başka bir program tarafından kullanılıyor.");

// Another program has the USB probe: the run says so and writes nothing; a
// holder that crashed leaves no lock behind.
TEST_F(ProbeDeviceCommandTest, UsbProbeOfAnotherProgramIsLeftAlone) {
    const QString socket = home.filePath(QStringLiteral("usb.sock"));
    Simulator sim({QStringLiteral("--usb"), socket});
    QProcessEnvironment env;
    env.insert(QStringLiteral("VARDELON_USB_SIM"), socket);
    // The number is read before the lock is taken, to have something to compare with at the end.
    // It must differ from 300, or a write that slipped through would go unnoticed.
    const int number = json(probe({QStringLiteral("--json"), QStringLiteral("number")}, env))
                           .value(QStringLiteral("probeNumber"))
                           .toInt(-1);
    ASSERT_NE(number, 300);

    ProbeLockHolder other(socket);
    ASSERT_TRUE(other.holds());
    const CliRun refused = probe({QStringLiteral("set-number"), QStringLiteral("300")}, env);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(InUse)) << refused.err.toStdString();

    // The holder ends without releasing the lock itself. The read that follows proves two things
    // at once: exit code 0 shows the lock is gone, and the old number shows that the refused run
    // wrote nothing.
    other.crash();
    const CliRun after = probe({QStringLiteral("--json"), QStringLiteral("number")}, env);
    ASSERT_EQ(after.exitCode, 0) << after.err.toStdString();
    EXPECT_EQ(json(after), QJsonObject({{"probeNumber", number}}));
}

// Two runs on the serial probe: the first has it for its whole run (here a
// wake-up that goes unanswered for two seconds), so the second, through
// another name of the same port, is turned away at once.
TEST_F(ProbeDeviceCommandTest, ASecondRunOnTheSerialProbeIsTurnedAway) {
    Simulator sim({QStringLiteral("--serial"), QStringLiteral("--silent-wakeup")});
    const QString symlink = home.filePath(QStringLiteral("yuva"));
    // The link gives the port a second path, so the second run is refused only if the lock belongs
    // to the device and not to the name it was opened by.
    ASSERT_TRUE(QFile::link(sim.endpoint(), symlink));
    QProcess first;
    // Started without waiting for its end, unlike runCli, because both runs have to overlap.
    startCli(first,
             {QStringLiteral("probe"), QStringLiteral("number"), QStringLiteral("--serial"),
              sim.endpoint()},
             home.path());
    ASSERT_TRUE(first.waitForStarted());
    QElapsedTimer clock;
    clock.start();
    // A started process does not yet hold the lock, so the test polls for it. Launching the second
    // run too early could let it take the port first. The loop also gives up after five seconds or
    // when the first run has ended, and the assertion after it tells these cases apart.
    while (!ProbeLockHolder::isLocked(sim.endpoint()) && clock.elapsed() < 5000 &&
           first.state() != QProcess::NotRunning)
        QThread::msleep(5);
    ASSERT_TRUE(ProbeLockHolder::isLocked(sim.endpoint()));

    const CliRun second = probe({QStringLiteral("number"), QStringLiteral("--serial"), symlink});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_TRUE(second.err.contains(InUse)) << second.err.toStdString();
    // The link's own failure message would mean that the second run got as far as trying to wake
    // the probe.
    EXPECT_FALSE(second.err.contains(QStringLiteral("Bağlantı sağlanamadı")));
    EXPECT_EQ(first.state(), QProcess::Running) << "turned away while the first still ran";

    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(first.readAllStandardError())
                    .contains(QStringLiteral("Vardelon ile Bağlantı sağlanamadı!..")));
    // The lock goes with the run that held it, even though that run failed.
    EXPECT_FALSE(ProbeLockHolder::isLocked(sim.endpoint()));
}

} // namespace
