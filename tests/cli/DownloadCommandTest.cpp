// `vardelon-cli download` and `clear` against the probe simulator, as a
// scheduled job runs them: the configuration's OtoSil and the flags, the JSON
// object, the exit codes, and a download killed while it writes its rows.
#include "StorageFixture.h"
#include "core/OperatorPrompt.h"
#include "device/ProbeOperations.h"
#include "device/SimulatedProbe.h"
#include "storage/FirebirdEnvironment.h"
#include "support/CliRunner.h"
#include "support/TempHome.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTime>
#include <QtEndian>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Guards 0xA1000001..0xA1000009 (SICIL 1..9) and a vehicle 0xA100000F.
QByteArray scenario(int guards, bool withVehicle = false, bool withUndefined = false) {
    // Starts empty, so scenario(2, true, true) ends with four records: guards 1 and 2 at 06:01 and
    // 06:02, the vehicle at 07:00 and an unknown TOM at 07:30. Keep guards within 0 to 9, because
    // SetUp defines no tenth one.
    QJsonArray records;
    // The hex literal is unsigned, so the sum needs the qint64 cast to become a JSON number
    // without turning negative: guard 1 is written as 2701131777.
    for (int i = 1; i <= guards; ++i)
        records.append(QJsonObject{{"date", "2024-03-01"},
                                   {"time", QStringLiteral("06:%1:00").arg(i, 2, 10, QChar('0'))},
                                   {"tom", qint64(0xA1000000 + i)}});
    if (withVehicle)
        records.append(
            QJsonObject{{"date", "2024-03-01"}, {"time", "07:00:00"}, {"tom", qint64(0xA100000F)}});
    // SetUp gives this TOM no row in TANIMLAR, so a download counts the record under "skipped" and
    // stores nothing for it.
    if (withUndefined)
        records.append(QJsonObject{{"date", "2024-03-01"}, {"time", "07:30:00"}, {"tom", 0xDEAD}});
    return QJsonDocument(QJsonObject{{"records", records}}).toJson(QJsonDocument::Compact);
}

// Gives each test its own home folder with a fresh database and a simulated probe. A test first
// calls startUsb() or startSerial() and then the matching runner, usb() or serial(), which hands
// the simulator's endpoint to a separate CLI process. Results are checked from outside: exit code,
// the two output streams, the files under Log and the rows that patrolRows() counts.
class DownloadCommandTest : public ::testing::Test {
protected:
    // The order matters: init-db has to create the database before the side connection can open
    // it. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        FirebirdEnvironment::prepare();
        ASSERT_EQ(runCli({QStringLiteral("init-db")}, home.path()).exitCode, 0);
        // This connection belongs to the test process and goes out of scope with SetUp, before a
        // test starts the CLI on the same database.
        SideConnection main(mainDb());
        // TOMID is the TOM as twelve hex digits, so SICIL 1 gets 0000A1000001, the same value
        // scenario() writes as 0xA1000001. The pattern holds for one-digit numbers; 10 would give
        // thirteen characters. exec() is expected to return an empty string, and otherwise the
        // text shows up in the failed assertion.
        for (int i = 1; i <= 9; ++i)
            ASSERT_EQ(main.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID) "
                                               "VALUES (1, ?, ?)"),
                                {i, QStringLiteral("0000A100000%1").arg(i)}),
                      QString());
        // TIP 4 is the vehicle. Its record is reported under "vehicleMovements" and is not among
        // the rows that patrolRows() counts.
        ASSERT_EQ(main.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, TOMID) "
                                           "VALUES (4, 1, '0000A100000F')")),
                  QString());
    }

    // The parts are joined without a separator, so this relies on home.path() ending with a slash.
    QString mainDb() const { return home.path() + QStringLiteral("Veri/Vardelon2_1.gdb"); }
    // The CLI runs on the machine's clock: its rows go into this year's tables.
    static QString deTable() { return QStringLiteral("DE%1").arg(QDate::currentDate().year()); }
    // Opens a new connection for each call, so the count shows what CLI processes have committed
    // by then and not the uncommitted rows of a killed one.
    int patrolRows() {
        return SideConnection(mainDb())
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(deTable()))
            .toInt();
    }

    // Replaces the simulator of an earlier call. The new object is built before the old one is
    // destroyed, so a test that must not have both alive resets sim first.
    bool startUsb(const QByteArray& probe) {
        sim = std::make_unique<SimulatedProbe>(ProbeKind::Usb, prompt,
                                               builtProgram(QStringLiteral("vardelon-probe-sim")));
        // The endpoint is looked at after a successful launch. It must not be empty, because usb()
        // passes it on as the value of VARDELON_USB_SIM.
        return sim->launchSimulator(probe, {}) && !sim->endpoint().isEmpty();
    }
    // The extra arguments go to the simulator program and not to the CLI; --silent-wakeup is one
    // of them.
    bool startSerial(const QByteArray& probe, const QStringList& arguments = {}) {
        sim = std::make_unique<SimulatedProbe>(ProbeKind::Serial, prompt,
                                               builtProgram(QStringLiteral("vardelon-probe-sim")));
        return sim->launchSimulator(probe, arguments);
    }
    // Needs a successful startUsb(), since sim is dereferenced. The environment is taken by value,
    // so the endpoint is added to a copy and the caller's object stays as it was.
    CliRun usb(const QStringList& arguments, QProcessEnvironment extra = {}) {
        extra.insert(QStringLiteral("VARDELON_USB_SIM"), sim->endpoint());
        return runCli(arguments, home.path(), extra);
    }
    // Appends the port behind the caller's arguments, so {"clear"} runs as: clear --serial
    // <endpoint>. Here the endpoint travels on the command line, while usb() uses the environment.
    CliRun serial(QStringList arguments) {
        return runCli(arguments << QStringLiteral("--serial") << sim->endpoint(), home.path());
    }
    // Parses the whole of standard output, so a message printed there would break it. Text that is
    // not a JSON object gives an empty object, whose fields read as 0, false or an empty string.
    static QJsonObject json(const CliRun& run) {
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }

    TempHome home;
    SilentPrompt prompt;
    // Null until a start function has run. As the last member it is destroyed first, before the
    // prompt it was built with and the home folder.
    std::unique_ptr<SimulatedProbe> sim;
};

// Three downloads from one probe: the first keeps the records because of OtoSil=0, the second
// clears them because --clear outranks the ini file, and the third finds the probe empty.
TEST_F(DownloadCommandTest, OtoSilDecidesUnlessAFlagDoes) {
    home.writeIni("[SECENEKLER]\nOtoSil=0\n");
    ASSERT_TRUE(startUsb(scenario(2, true, true))) << sim->error().toStdString();

    const CliRun kept = usb({QStringLiteral("--json"), QStringLiteral("download")});
    ASSERT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    const QJsonObject first = json(kept);
    // The four records split into 2 stored, 1 vehicle movement and 1 skipped.
    EXPECT_EQ(first.value("records").toInt(), 4);
    EXPECT_EQ(first.value("stored").toInt(), 2);
    EXPECT_EQ(first.value("vehicleMovements").toInt(), 1);
    EXPECT_EQ(first.value("skipped").toInt(), 1);
    EXPECT_EQ(first.value("cleared").toBool(), false);
    // The backup holds the skipped record too: 4 records of 10 bytes each make 40.
    EXPECT_EQ(QFile(first.value("backupFile").toString()).size(), 40);
    // The message has to go to standard error, since with --json standard output must hold nothing
    // but the object.
    EXPECT_TRUE(kept.err.contains(QStringLiteral("Aktarım başarıyla tamamlandı.")))
        << "not in the JSON";
    EXPECT_EQ(patrolRows(), 2);

    // Reading 4 records again shows that the first run left them in the probe. Of these, 3 are
    // already written, the two patrol rows and the vehicle movement; the undefined TOM was not
    // stored and so is not counted. The patrol row count stays at 2, so nothing is stored twice.
    const CliRun cleared = usb({QStringLiteral("download"), QStringLiteral("--clear")});
    ASSERT_EQ(cleared.exitCode, 0) << cleared.err.toStdString();
    EXPECT_TRUE(cleared.out.contains(QStringLiteral("Kayıt sayısı: 4\n")));
    EXPECT_TRUE(cleared.out.contains(QStringLiteral("Daha önce yazılmış: 3\n")));
    EXPECT_TRUE(cleared.out.contains(QStringLiteral("Vardelon'deki kayıtlar silindi: evet\n")));
    EXPECT_EQ(patrolRows(), 2);

    // An empty probe is not a failure: the exit code stays 0 and the notice goes to standard
    // error.
    const CliRun empty = usb({QStringLiteral("--json"), QStringLiteral("download")});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.err.contains(QStringLiteral("Vardelon Hafızasında devriye kaydı yok!")));
    EXPECT_EQ(json(empty).value("records").toInt(), 0);
}

TEST_F(DownloadCommandTest, ClearingAsksForYes) {
    ASSERT_TRUE(startSerial(scenario(2))) << sim->error().toStdString();
    // Exit code 2 marks a command line that is refused, as opposed to 1 for a run that failed.
    // That the probe was left alone shows in the next run, which still finds both records.
    const CliRun refused = serial({QStringLiteral("clear")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--yes"))) << refused.err.toStdString();

    const CliRun cleared =
        serial({QStringLiteral("--yes"), QStringLiteral("--json"), QStringLiteral("clear")});
    ASSERT_EQ(cleared.exitCode, 0) << cleared.err.toStdString();
    const QJsonObject result = json(cleared);
    EXPECT_EQ(result.value("records").toInt(), 2);
    EXPECT_TRUE(result.value("cleared").toBool());
    const QString backup = result.value("backupFile").toString();
    // Clearing saves the records to a file in the Log folder, so they survive outside the probe.
    EXPECT_TRUE(backup.contains(QStringLiteral("/Log/S_"))) << backup.toStdString();
    // The size is 30 bytes for two records here, so the 10 bytes per record of the USB downloads
    // in these tests cannot be carried over to this file.
    EXPECT_EQ(QFile(backup).size(), 30);
    // The clear command writes no patrol rows; the backup file is where the records remain.
    EXPECT_EQ(patrolRows(), 0);

    // With --keep this run cannot clear anything itself, so the empty probe it reports is the work
    // of the clear before it.
    const CliRun nothing = serial({QStringLiteral("download"), QStringLiteral("--keep")});
    EXPECT_EQ(nothing.exitCode, 0);
    EXPECT_TRUE(nothing.err.contains(QStringLiteral("Vardelon Hafızasında devriye kaydı yok!")));
}

TEST_F(DownloadCommandTest, FailuresAndBadCommandLines) {
    ASSERT_TRUE(startSerial(scenario(1), {QStringLiteral("--silent-wakeup")}))
        << sim->error().toStdString();
    // The simulator is running and its port is valid, yet the connection fails, which is exit code
    // 1 and not a usage error.
    const CliRun silent = serial({QStringLiteral("download")});
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_TRUE(silent.err.contains(QStringLiteral("Vardelon ile Bağlantı sağlanamadı!..")))
        << silent.err.toStdString();

    // These lines run without the simulator's endpoint, so the expected usage message has to come
    // from parsing alone. The last one already carries --yes, which leaves the stray word "hemen"
    // as the reason for its refusal.
    const struct {
        QStringList arguments;
        const char* message;
    } bad[] = {
        {{"download", "--serial"}, "--serial için bir port gerekli."},
        {{"download", "--sil"}, "download için bilinmeyen seçenek: --sil"},
        {{"--yes", "clear", "hemen"}, "clear için bilinmeyen seçenek: hemen"},
    };
    for (const auto& c : bad) {
        const CliRun run = runCli(c.arguments, home.path());
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

// The process dies after writing some of its rows: the database keeps none of
// them, the probe keeps every record, and the next download stores each once.
TEST_F(DownloadCommandTest, AKillWhileStoringLeavesNoRowAndLosesNoRecord) {
    ASSERT_TRUE(startUsb(scenario(5))) << sim->error().toStdString();
    QProcessEnvironment kill;
    // Row 3 of 5 lies in the middle of the writing, so some rows have been written and others have
    // not when the process ends.
    kill.insert(QStringLiteral("VARDELON_FAULT_KILL_AT_ROW"), QStringLiteral("3"));
    const CliRun killed = usb({QStringLiteral("download"), QStringLiteral("--clear")}, kill);
    // Code 86 tells the injected death apart from the codes 0, 1 and 2 that these tests expect of
    // a command that ends by itself.
    EXPECT_EQ(killed.exitCode, 86) << killed.err.toStdString();
    EXPECT_EQ(patrolRows(), 0);

    const CliRun repeated =
        usb({QStringLiteral("--json"), QStringLiteral("download"), QStringLiteral("--clear")});
    ASSERT_EQ(repeated.exitCode, 0) << repeated.err.toStdString();
    // Five records show that the killed run had not cleared the probe despite --clear, and
    // alreadyStored 0 shows that it left no row behind.
    EXPECT_EQ(json(repeated).value("records").toInt(), 5);
    EXPECT_EQ(json(repeated).value("stored").toInt(), 5);
    EXPECT_EQ(json(repeated).value("alreadyStored").toInt(), 0);
    EXPECT_TRUE(json(repeated).value("cleared").toBool());
    EXPECT_EQ(patrolRows(), 5);
}

// A status whose pointers cannot be the probe's own (a ring ending beyond the
// memory, a read pointer beyond the ring): each command that reads it ends with
// the reason, reads no record, writes nothing into the probe and keeps nothing.
TEST_F(DownloadCommandTest, AnImplausibleStatusEndsEachCommandAndLeavesTheProbe) {
    struct Case {
        ProbeKind kind;
        // The position of the damaged field inside the probe's control area, in bytes; the value
        // beside it is hex text, two digits per byte.
        int fieldOffset;
        QByteArray fieldValue;
        const char* reason;
    };
    // The USB case overwrites four bytes, so the ring's end becomes 4294967295, far beyond the
    // 524288 bytes of memory. The serial case overwrites two bytes, so the read pointer becomes
    // 65535, outside the ring from 4000 to 64000.
    const Case cases[] = {
        {ProbeKind::Usb, 19, "FFFFFFFF",
         "kayıt alanı (16256-4294967295) 524288 baytlık belleğin "
         "dışına taşıyor"},
        {ProbeKind::Serial, 11, "FFFF",
         "okuma göstergesi (65535) kayıt alanının (4000-64000) "
         "dışında"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        QJsonObject probe = QJsonDocument::fromJson(scenario(3)).object();
        // Adds the damage to an otherwise normal scenario of three records, so the one bad field
        // is what the commands can object to.
        probe.insert(QStringLiteral("memory"),
                     QJsonArray{QJsonObject{{"area", "control"},
                                            {"address", c.fieldOffset},
                                            {"hex", QString::fromLatin1(c.fieldValue)}}});
        const QByteArray probeJson = QJsonDocument(probe).toJson(QJsonDocument::Compact);
        ASSERT_TRUE(c.kind == ProbeKind::Usb ? startUsb(probeJson) : startSerial(probeJson))
            << sim->error().toStdString();
        const auto run = [&](QStringList arguments) {
            return c.kind == ProbeKind::Usb ? usb(arguments) : serial(arguments);
        };

        // The clear command gets --yes, so that it passes the confirmation and reaches the status
        // check like the other two.
        for (const QStringList& command :
             {QStringList{"download", "--clear"}, QStringList{"--yes", "clear"},
              QStringList{"probe", "status"}}) {
            const CliRun refused = run(command);
            EXPECT_EQ(refused.exitCode, 1) << command.join(' ').toStdString();
            EXPECT_TRUE(refused.err.contains(
                QStringLiteral("Haberleşme Hatası: Vardelon'in durum bilgisi geçersiz: ") +
                QString::fromUtf8(c.reason)))
                << refused.err.toStdString();
        }
        EXPECT_EQ(patrolRows(), 0);
        // The filter covers just the two kinds of backup file, so other files in the Log folder do
        // not disturb the check.
        EXPECT_TRUE(QDir(home.path() + QStringLiteral("Log"))
                        .entryList({QStringLiteral("K_*"), QStringLiteral("S_*")}, QDir::Files)
                        .isEmpty())
            << "no record was read, so no backup file was written";

        // The pointers as the simulator set them: three records after the slot
        // before the ring, the damaged field as it was.
        ASSERT_TRUE(sim->connect()) << sim->error().toStdString();
        ASSERT_TRUE(sim->waitForAcceptance(SimulatedProbe::StartLimitMs));
        // The test now reads the status over its own link, after the CLI processes have ended. The
        // code is the same refusal the commands met, but the value still carries the decoded
        // pointers that the checks below compare.
        const ProbeResult<ProbeStatus> after = ReadProbeStatus(sim->link());
        EXPECT_EQ(after.code, ProbeStatusImplausible);
        const ProbeStatus& status = after.value;
        const quint32 start = status.recordAreaStart;
        // In the undamaged USB case the read pointer stands one 10-byte slot before the ring:
        // 16256 - 10 = 16246. A command that had taken records would have moved it.
        EXPECT_EQ(status.readPointer, c.kind == ProbeKind::Usb ? start - 10 : 0xFFFFu);
        // Three records of 10 bytes lie after the start: 16286 for USB and 4030 for serial.
        EXPECT_EQ(status.writePointer, start + 30);
        EXPECT_EQ(status.recordAreaEnd, c.kind == ProbeKind::Usb ? 0xFFFFFFFFu : 64000u);
        // Ends this simulator before the next case creates its own, because the start functions
        // build the new one first.
        sim.reset();
    }
}

// Before anything reaches the probe: with the ini file unreadable the download
// would go to the default data folder and clear the probe.
TEST_F(DownloadCommandTest, AnUnreadableIniStopsTheDownloadBeforeTheProbe) {
    ASSERT_TRUE(startUsb(scenario(3))) << sim->error().toStdString();
    // A directory in the place of the ini file cannot be read as a file, whatever rights the user
    // running the tests has.
    ASSERT_TRUE(QDir().mkpath(home.iniPath()));
    const CliRun refused = usb({QStringLiteral("download"), QStringLiteral("--clear")});
    EXPECT_EQ(refused.exitCode, 1);
    // The error has to be the first thing on standard error, so no progress text of a download may
    // come before it.
    EXPECT_TRUE(refused.err.startsWith(QStringLiteral("Ayar dosyası okunamadı: ")))
        << refused.err.toStdString();
    EXPECT_EQ(patrolRows(), 0);

    // Removes the obstacle so that the next run can read the probe and show that the refused
    // --clear took nothing. rmdir succeeds on an empty directory only.
    ASSERT_TRUE(QDir().rmdir(home.iniPath()));
    const CliRun later = usb({QStringLiteral("--json"), QStringLiteral("download")});
    ASSERT_EQ(later.exitCode, 0) << later.err.toStdString();
    EXPECT_EQ(json(later).value("records").toInt(), 3) << "the probe kept every record";
}

// A read-only database refuses every row for a reason that is none of the
// rows' values: the download fails with that reason, stores nothing, logs the
// failure, keeps the backup file and leaves the records in the probe.
TEST_F(DownloadCommandTest, AReadOnlyDatabaseFailsTheDownloadAndTheProbeKeepsItsRecords) {
    // gfix needs the database to itself to change the mode, so no side connection may be open at
    // this point or at the switch back below.
    const IsqlResult readOnly =
        runGfix({QStringLiteral("-mode"), QStringLiteral("read_only")}, mainDb());
    ASSERT_EQ(readOnly.exitCode, 0) << readOnly.output.toStdString();
    ASSERT_TRUE(startUsb(scenario(3, true))) << sim->error().toStdString();

    const CliRun failed =
        usb({QStringLiteral("--json"), QStringLiteral("download"), QStringLiteral("--clear")});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral(
        "Kayıt Aktarım Hatası: Devriye kayıtları veritabanına yazılamadı; bu aktarımdan hiçbir "
        "kayıt saklanmadı.")))
        << failed.err.toStdString();
    // The engine's own reason must reach the user along with the general message.
    EXPECT_TRUE(failed.err.contains(QStringLiteral("read-only database")))
        << failed.err.toStdString();
    EXPECT_FALSE(failed.err.contains(QStringLiteral("Aktarım başarıyla tamamlandı.")));
    EXPECT_FALSE(json(failed).value("cleared").toBool());
    EXPECT_EQ(json(failed).value("stored").toInt(), 0);
    // Four records of 10 bytes, the vehicle included. A non-zero size also proves that the failed
    // run printed its JSON object, which the 0 and false above would not.
    EXPECT_EQ(QFile(json(failed).value("backupFile").toString()).size(), 40);
    // The day log: the file-start entry, then the download with SONUC 2.
    QFile dayLog(home.path() + QStringLiteral("Log/Log_") +
                 QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                 QStringLiteral(".Vlg"));
    ASSERT_TRUE(dayLog.open(QIODevice::ReadOnly));
    const QByteArray entries = dayLog.readAll();
    // Each entry takes 56 bytes, so the download's entry starts at offset 56. Stopping on another
    // size keeps the two reads below inside the buffer.
    ASSERT_EQ(entries.size(), 2 * 56);
    EXPECT_EQ(qFromLittleEndian<qint32>(entries.constData() + 56 + 8), 1) << "ISLEM";
    // Result 2 is the failed one, which the log listing shows as "Başarısız".
    EXPECT_EQ(qFromLittleEndian<qint32>(entries.constData() + 56 + 16), 2) << "SONUC";

    ASSERT_EQ(runGfix({QStringLiteral("-mode"), QStringLiteral("read_write")}, mainDb()).exitCode,
              0);
    const CliRun stored =
        usb({QStringLiteral("--json"), QStringLiteral("download"), QStringLiteral("--clear")});
    ASSERT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    // The same three guard records and one vehicle are stored now, so the failed run had neither
    // cleared nor half-stored them.
    EXPECT_EQ(json(stored).value("stored").toInt(), 3);
    EXPECT_EQ(json(stored).value("vehicleMovements").toInt(), 1);
    EXPECT_TRUE(json(stored).value("cleared").toBool());
}

// A termination signal while the rows are being written: the database holds
// none of the run's rows, and the probe still holds every record unread, so
// the next download stores each of them once.
TEST_F(DownloadCommandTest, ATerminationSignalWhileStoringKeepsNothingAndLosesNothing) {
    // Large enough for the writing to last until the signal arrives; with a handful of rows the
    // run could be over first.
    constexpr int Records = 1500;
    QJsonArray records;
    // Steps of 7 seconds give each record its own time on one day: the last is 1499 * 7 = 10493
    // seconds, or 02:54:53. The TOMs go round the nine guards that SetUp defined.
    for (int i = 0; i < Records; ++i)
        records.append(
            QJsonObject{{"date", "2024-03-01"},
                        {"time", QTime(0, 0).addSecs(i * 7).toString(QStringLiteral("HH:mm:ss"))},
                        {"tom", qint64(0xA1000001 + i % 9)}});
    ASSERT_TRUE(startUsb(QJsonDocument(QJsonObject{{"records", records}}).toJson()))
        << sim->error().toStdString();
    // The rounds share one probe, so each relies on the one before having left the records in it.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        // Started directly and not through usb(), because the signal needs the process id while
        // the download is still running. The home folder and endpoint therefore have to be set by
        // hand.
        QProcess download;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VARDELON_HOME"), home.path());
        environment.insert(QStringLiteral("VARDELON_USB_SIM"), sim->endpoint());
        download.setProcessEnvironment(environment);
        download.setProcessChannelMode(QProcess::MergedChannels);
        download.start(builtProgram(QStringLiteral("vardelon-cli")),
                       {QStringLiteral("download"), QStringLiteral("--clear")});
        QStringList progress;
        // Reads until the first progress line about writing rows. The wait also ends when the
        // process exits or stays silent for 30 seconds; a line that has arrived in part waits for
        // its rest.
        while (download.waitForReadyRead(30000)) {
            while (download.canReadLine())
                progress.append(QString::fromUtf8(download.readLine()));
            if (progress.filter(QStringLiteral("Kayıtlar Yazılıyor")).size() > 0)
                break;
        }
        // Without that line the download may have ended already. processId() is then 0, and kill()
        // with 0 would signal the test's own process group.
        ASSERT_FALSE(progress.filter(QStringLiteral("Kayıtlar Yazılıyor")).isEmpty())
            << progress.join(QString()).toStdString();
        ::kill(pid_t(download.processId()), signalNumber);
        ASSERT_TRUE(download.waitForFinished(30000));
        progress.append(QString::fromUtf8(download.readAll()));
        // A 100% line would mean that the signal missed the writing, and the row count below would
        // then say nothing about an interrupted run.
        EXPECT_FALSE(progress.join(QString()).contains(QStringLiteral("[100%] Kayıtlar Yazılıyor")))
            << "the signal came after the rows were written";
        EXPECT_EQ(patrolRows(), 0);
    }
    const CliRun complete =
        usb({QStringLiteral("--json"), QStringLiteral("download"), QStringLiteral("--clear")});
    ASSERT_EQ(complete.exitCode, 0) << complete.err.toStdString();
    EXPECT_EQ(json(complete).value("records").toInt(), Records);
    EXPECT_EQ(json(complete).value("stored").toInt(), Records);
    // None of the three interrupted runs left a row, or it would be counted here.
    EXPECT_EQ(json(complete).value("alreadyStored").toInt(), 0);
    EXPECT_EQ(patrolRows(), Records);
}

} // namespace
