// Runs the built vardelon-cli as a scheduled job would, in a home folder of its own.
#include "support/CliRunner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Runs vardelon-cli with one command line after another and judges it from outside: by its exit
// code, its two output streams and what it leaves in the home folder. A test first puts what it
// needs into that folder, such as a Vardelon2.ini or a folder of that name, and then hands the
// folder's path to run(). Exit code 0 stands for success, 1 for a command that could not do its
// work and 2 for a command line that was refused. Several tests also look at the folder after the
// run, since a command that stops must leave no data folder behind. The list in settingsCommands()
// feeds two of the tests, one of which takes a slice of it by position.
class CliTest : public ::testing::Test {
protected:
    // The parameter hides the member of the same name, so a test has to pass home.path() itself.
    CliRun run(const QStringList& arguments, const QString& home) {
        return runCli(arguments, home);
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with an empty
    // folder, which is removed with the object. Runs within one test share it.
    QTemporaryDir home;
};

TEST_F(CliTest, ConfigPrintsTheSixDefaultsInReadOrder) {
    const CliRun result = run({QStringLiteral("config")}, home.path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The whole list is compared, so a seventh line, another order or a trimmed value fails. The
    // value of KULLANICI is a single blank, and the data folder ends in a slash.
    const QStringList expected = {
        QStringLiteral("ComPort=COM1"),
        QStringLiteral("FIRMA=Marvesa Bilişim Teknolojileri Ltd.Şti."),
        QStringLiteral("KULLANICI= "),
        QStringLiteral("OtoSil=1"),
        QStringLiteral("VeriTabani=") + home.path() + QStringLiteral("/Veri/"),
        QStringLiteral("SecilenlerRapor=0"),
    };
    // Only the empty piece after the last line break is dropped here. The line "KULLANICI= " is
    // kept with its blank.
    EXPECT_EQ(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("Vardelon2.ini"))))
        << "reading the settings must not write them";
}

TEST_F(CliTest, ConfigReadsAWindowsIniFile) {
    QFile ini(home.filePath(QStringLiteral("Vardelon2.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // "Güvenlik Şirketi" and "Ayşe Işık" in Windows-1254 bytes.
    ini.write("[SETUP]\r\nComPort=COM3\r\nFIRMA=G\xFCvenlik \xDE"
              "irketi\r\n"
              "KULLANICI=Ay\xFE"
              "e I\xFE\xFDk\r\n[SECENEKLER]\r\nOtoSil=0\r\n"
              "SecilenlerRapor=1\r\n");
    // Closing flushes the buffered bytes, so the program finds the full file when it starts.
    ini.close();
    const CliRun result = run({QStringLiteral("--json"), QStringLiteral("config")}, home.path());
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(object.value(QStringLiteral("ComPort")).toString(), QStringLiteral("COM3"));
    EXPECT_EQ(object.value(QStringLiteral("FIRMA")).toString(), QStringLiteral("Güvenlik Şirketi"));
    EXPECT_EQ(object.value(QStringLiteral("KULLANICI")).toString(), QStringLiteral("Ayşe Işık"));
    // The switches come as JSON strings. toString() on the number 0 would give an empty string and
    // fail here.
    EXPECT_EQ(object.value(QStringLiteral("OtoSil")).toString(), QStringLiteral("0"));
    EXPECT_EQ(object.value(QStringLiteral("SecilenlerRapor")).toString(), QStringLiteral("1"));
}

TEST_F(CliTest, InitDbCreatesOnceThenOpens) {
    // Two of the tables carry the current year in their names, for example AR2024 and DE2024 in
    // 2024.
    const QString year = QString::number(QDate::currentDate().year());
    const QString database = home.path() + QStringLiteral("/Veri/Vardelon2_1.gdb");

    // There is no ini file in this home, so the database goes to the default data folder, Veri
    // below the home.
    const CliRun first = run({QStringLiteral("init-db")}, home.path());
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    // The plain output is the path of the database on the first line, then one created table per
    // line. The list must not be empty before first() is called on it.
    const QStringList lines = first.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), database);
    EXPECT_TRUE(QFile::exists(database));
    const QStringList tables = lines.mid(1);
    // Only the presence of each name is checked, so the command may create and list further
    // tables.
    for (const char* table :
         {"GUZERGAH", "SEC", "VARDELON", "SOFOR", "TANIMLAR", "TUR", "TUR1", "TUR2"})
        EXPECT_TRUE(tables.contains(QLatin1String(table))) << table;
    EXPECT_TRUE(tables.contains(QStringLiteral("AR") + year));
    EXPECT_TRUE(tables.contains(QStringLiteral("DE") + year));

    // The second run meets the database of the first in the same home. It must name the same path
    // but report nothing as created.
    const CliRun second = run({QStringLiteral("--json"), QStringLiteral("init-db")}, home.path());
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    const QJsonObject object = QJsonDocument::fromJson(second.out.toUtf8()).object();
    // This check also shows that the output was parsed. A missing key reads as an empty array and
    // as false, which is just what the next two lines expect.
    EXPECT_EQ(object.value(QStringLiteral("database")).toString(), database);
    EXPECT_TRUE(object.value(QStringLiteral("createdTables")).toArray().isEmpty());
    EXPECT_FALSE(object.value(QStringLiteral("databaseCreated")).toBool());
}

TEST_F(CliTest, InitDbOnAMissingDataFolderFailsWithTheServersMessage) {
    QFile ini(home.filePath(QStringLiteral("Vardelon2.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Two levels of the path are missing, so the check for /yok at the end also shows that not
    // even the upper one was made.
    ini.write(("[SECENEKLER]\nVeriTabani=" + home.path() + "/yok/yok/").toUtf8());
    ini.close();
    const CliRun result = run({QStringLiteral("init-db")}, home.path());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    // The wording is left open; there only has to be some message.
    EXPECT_FALSE(result.err.trimmed().isEmpty());
    EXPECT_FALSE(QDir(home.path() + QStringLiteral("/yok")).exists());
}

// The commands that take the settings, and the database commands among them.
const QList<QStringList>& settingsCommands() {
    // Built on the first call and then shared. The order matters:
    // CommandsOtherThanInitDbNeverCreateTheDatabase takes entries by position, so a command put in
    // before "download" shifts its slice.
    static const QList<QStringList> commands = {
        {"config"},
        {"init-db"},
        {"query", "--from", "01.03.2024", "--to", "02.03.2024"},
        {"log", "show"},
        {"records", "import"},
        {"audit", "--tour", "1", "--from", "01.03.2024", "--to", "02.03.2024"},
        {"download", "--serial", "/dev/null"},
        {"--yes", "clear", "--serial", "/dev/null"},
        {"probe", "status", "--serial", "/dev/null"},
    };
    return commands;
}

// With the settings unknown, a command would work on the default data folder:
// store a download in a new, empty database there and clear the probe. An ini
// file that exists but cannot be read (here a folder in its place) stops every
// command before it does anything.
TEST_F(CliTest, AnUnreadableIniStopsEveryCommand) {
    const QString ini = home.filePath(QStringLiteral("Vardelon2.ini"));
    ASSERT_TRUE(QDir().mkpath(ini));
    for (const QStringList& command : settingsCommands()) {
        const CliRun result = run(command, home.path());
        EXPECT_EQ(result.exitCode, 1) << command.join(' ').toStdString();
        // The message must open the error output and name the full path of the ini. More text may
        // follow the second sentence.
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("Ayar dosyası okunamadı: ") + ini +
                                          QStringLiteral("\nAyarlar bilinmeden hiçbir işlem "
                                                         "yapılmadı")))
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    // Looked at once after the loop: all commands ran in the same home, so anything one of them
    // left would show up here.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Vardelon2.ini")}))
        << "no data or log folder made";
}

// Only init-db (and the desktop program's first start) makes a main database;
// the other commands need the operator's one and say so when it is missing.
TEST_F(CliTest, CommandsOtherThanInitDbNeverCreateTheDatabase) {
    const QString database = home.path() + QStringLiteral("/Veri/Vardelon2_1.gdb");
    // mid(2, 5) takes the entries at 2 to 6: query, log show, records import, audit and download.
    // It leaves out config and init-db before them, and clear and probe after them.
    for (const QStringList& command : settingsCommands().mid(2, 5)) {
        const CliRun result = run(command, home.path());
        EXPECT_EQ(result.exitCode, 1) << command.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(QStringLiteral("Veritabanı bulunamadı: ") + database))
            << command.join(' ').toStdString() << ": " << result.err.toStdString();
        // Checked after each run, so that the failure names the command that made the folder.
        EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Veri"))).exists())
            << command.join(' ').toStdString();
    }
}

TEST_F(CliTest, UnknownCommandIsRefusedWithUsage) {
    const CliRun result = run({QStringLiteral("nope")}, home.path());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Bilinmeyen komut: nope")));
}

TEST_F(CliTest, CommandsWithoutArgumentsRefuseThem) {
    // Both commands would succeed in this empty home without the extra word, so the exit code 2
    // comes from that word alone.
    for (const char* command : {"config", "init-db"}) {
        const CliRun result =
            run({QString::fromLatin1(command), QStringLiteral("fazla")}, home.path());
        EXPECT_EQ(result.exitCode, 2) << command;
        EXPECT_TRUE(result.err.contains(QStringLiteral("bağımsız değişken almaz: fazla")))
            << command;
        EXPECT_TRUE(result.out.isEmpty()) << command;
    }
    // init-db would have made this folder, so its absence shows that the words are checked before
    // the work starts.
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Veri"))).exists());
}

// What `vardelon-cli <verb> --help` must list: the verb's options and words.
struct VerbHelpCase {
    const char* verb;
    // Each entry is the text of the left column, placeholder included. It is empty for verbs with
    // nothing of their own to list.
    QStringList listed;
};

// Each verb's help: its usage line, the summary the program's usage gives it,
// its options and actions, the shared flags; exit 0, nothing read or made, even
// where the settings could not be read. --help and -h stand anywhere.
TEST_F(CliTest, EveryVerbHasItsOwnHelp) {
    // Fetched once, as the source of the summaries that each verb's help is compared with below.
    const CliRun usage = run({QStringLiteral("--help")}, home.path());
    ASSERT_EQ(usage.exitCode, 0);
    // A folder in place of the ini makes the settings unreadable, which stops ordinary commands
    // with 1. Help has to work all the same.
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Vardelon2.ini"))));
    const VerbHelpCase cases[] = {
        {"audit",
         {"--tour <N>", "--from <gg.aa.yyyy>", "--to <gg.aa.yyyy>", "--probe <N>", "--guards <S,S>",
          "--variant <audited|errors|unchecked>"}},
        {"clear", {"--usb", "--serial <PORT>"}},
        {"config", {}},
        {"download", {"--usb", "--serial <PORT>", "--keep", "--clear"}},
        {"init-db", {}},
        {"log", {"show"}},
        {"probe",
         {"status", "clock", "set-clock", "number", "set-number N", "version", "--usb",
          "--serial <PORT>"}},
        {"query", {"--from <TARİH>", "--to <TARİH>", "--probe <N>", "--rows"}},
        {"records", {"import", "list", "rebuild"}},
        {"tour", {"list", "show N", "save DOSYA.json", "delete N"}},
    };
    for (const VerbHelpCase& c : cases) {
        const QString verb = QString::fromLatin1(c.verb);
        // The second form puts -h first and adds --tour 1, which verbs such as config do not take.
        // Help must win over the check of the options.
        for (const QStringList& arguments :
             {QStringList{verb, QStringLiteral("--help")},
              QStringList{QStringLiteral("-h"), verb, QStringLiteral("--tour"),
                          QStringLiteral("1")}}) {
            const CliRun result = run(arguments, home.path());
            EXPECT_EQ(result.exitCode, 0) << arguments.join(' ').toStdString();
            EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
            const QStringList lines = result.out.split(QLatin1Char('\n'));
            EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Kullanım: vardelon-cli ")) &&
                        lines.first().contains(QLatin1Char(' ') + verb))
                << result.out.toStdString();
            // The program's usage gives the verb's summary after its name.
            const QString summaryLine =
                usage.out.split(QLatin1Char('\n'))
                    .filter(QRegularExpression(QStringLiteral("^  ") + verb + QStringLiteral(" ")))
                    .value(0);
            // value(0) gives an empty string when no line matched, so a verb that is absent from
            // the program's usage stops the test here.
            ASSERT_FALSE(summaryLine.isEmpty()) << c.verb;
            // Cuts the indent of 2 and the name column of 11. For "init-db", 7 letters and 4
            // blanks of padding go, and the rest must be a whole line of the verb's help.
            EXPECT_TRUE(lines.contains(summaryLine.mid(2 + 11))) << result.out.toStdString();
            // The line break and indent before the entry and the blank after it make it a full
            // entry of the list, not a piece of a longer option or a mention in a sentence.
            for (const QString& entry : c.listed)
                EXPECT_TRUE(result.out.contains(QStringLiteral("\n  ") + entry + QLatin1Char(' ')))
                    << c.verb << ": " << entry.toStdString();
            for (const char* flag : {"--json", "--yes", "--help"})
                EXPECT_TRUE(result.out.contains(QStringLiteral("\n  ") + QLatin1String(flag)))
                    << c.verb << ": " << flag;
        }
    }
    // Ten verbs in two forms make twenty help runs, after which the home still holds just the
    // folder made above.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("Vardelon2.ini")}));
}

// The command lines that QCommandLineParser reads beyond the verbs' own words:
// "--option=value", and a flag given a value, refused in Turkish.
TEST_F(CliTest, OptionsWithAnEqualsSign) {
    struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } const cases[] = {
        // Read as --from and --to: the run gets as far as the missing database.
        {{"query", "--from=01.03.2024", "--to=02.03.2024 10:00:00"}, 1, "Veritabanı bulunamadı: "},
        {{"query", "--from=32.03.2024", "--to=02.03.2024"}, 2, "Geçersiz tarih: '32.03.2024'"},
        {{"query", "--rows=1", "--from", "01.03.2024", "--to", "02.03.2024"},
         2,
         "--rows seçeneği değer almaz."},
        {{"download", "--keep=evet"}, 2, "--keep seçeneği değer almaz."},
        {{"probe", "status", "--usb=1"}, 2, "--usb seçeneği değer almaz."},
    };
    // The exit code tells how far a run got: 1 means that the options were accepted and the
    // database was looked for, 2 that the command line itself was refused.
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments, home.path());
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // The messages are UTF-8 literals; read as Latin-1, their Turkish letters would not match.
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message)))
            << c.arguments.join(' ').toStdString() << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
}

} // namespace
