// vardelon-cli probe tom-list against the USB probe simulator: the entries in
// the report's order with their place in the probe's list, a report file that
// cannot be written, and the options only this action takes.
#include "ProbeCommandHome.h"
#include "device/SimulatedProbe.h"
#include "storage/FirebirdEnvironment.h"
#include "support/CliRunner.h"

#include "core/OperatorPrompt.h"
#include "reporting/ReportFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace {

// Every test gets its own home folder and a running simulator with the same three-entry list, two
// of whose TOMs are defined in the database.
class ProbeTomListCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        makeDefinedHome(home, "Tür;No;İsim;ID\n1;5;Çağrı Öztürk;0000A1000003\n"
                              "2;2;Kapı;0000a1000001\n");
        // A fatal assertion inside makeDefinedHome leaves just that function. Without this check
        // SetUp would go on and launch a simulator for a home without definitions.
        if (HasFatalFailure())
            return;
        sim = std::make_unique<SimulatedProbe>(ProbeKind::Usb, prompt,
                                               builtProgram(QStringLiteral("vardelon-probe-sim")));
        // The list: the checkpoint, a TOM without definition, the guard.
        const QByteArray scenario =
            QJsonDocument(
                QJsonObject{{"tomList", QJsonArray{0xA1000001LL, 0xDEAD0001LL, 0xA1000003LL}}})
                .toJson(QJsonDocument::Compact);
        ASSERT_TRUE(sim->launchSimulator(scenario)) << sim->error().toStdString();
    }
    CliRun probe(const QStringList& arguments) { return runProbeCli(arguments, home, *sim); }

    QTemporaryDir home;
    SilentPrompt prompt;
    // Declared after the prompt it is built with, so it is destroyed before it.
    std::unique_ptr<SimulatedProbe> sim;
};

TEST_F(ProbeTomListCommandTest, PrintsTheEntriesInTheReportsOrderWithTheirPlaceInTheList) {
    const CliRun run = probe({QStringLiteral("--json"), QStringLiteral("tom-list")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject printed = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // The rows follow the type, not the place in the list: type 1 was read last (position 2) yet
    // comes first, then type 2 from position 0. A TOM without definition gets type 10, a null
    // number and "Bulunamadı" for both names, which puts it at the end. IDs are padded to twelve
    // digits, so 0xA1000003 prints as 0000A1000003.
    const QJsonArray rows = {
        QJsonObject{{"position", 2},
                    {"TOMID", "0000A1000003"},
                    {"TIP", 1},
                    {"SICIL", 5},
                    {"AD", "Çağrı Öztürk"},
                    {"TIPAD", "Güvenlik Görevlisi"}},
        QJsonObject{{"position", 0},
                    {"TOMID", "0000A1000001"},
                    {"TIP", 2},
                    {"SICIL", 2},
                    {"AD", "Kapı"},
                    {"TIPAD", "Kontrol Noktası"}},
        QJsonObject{{"position", 1},
                    {"TOMID", "0000DEAD0001"},
                    {"TIP", 10},
                    {"SICIL", QJsonValue()},
                    {"AD", "Bulunamadı"},
                    {"TIPAD", "Bulunamadı"}},
    };
    // Array comparison is sensitive to order, so this checks the sorting as well as the contents.
    EXPECT_EQ(printed.value(QStringLiteral("rows")).toArray(), rows);
    EXPECT_EQ(printed.value(QStringLiteral("read")).toInt(), 3);
    EXPECT_TRUE(printed.value(QStringLiteral("complete")).toBool());

    const CliRun text = probe({QStringLiteral("tom-list")});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    // One heading line and three entries. The indexes below rely on it: lines[1] is the first
    // entry and lines[3] the TOM without definition.
    ASSERT_EQ(lines.size(), 4) << text.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2     0000A1000003  1    5      Çağrı Öztürk")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[3].contains(QStringLiteral("Bulunamadı"))) << lines[3].toStdString();
}

// The report is prepared from what was read; the writer's refusal is the
// command's failure, told on stderr, with the entries printed all the same.
TEST_F(ProbeTomListCommandTest, AReportThatCannotBeWrittenFailsWithTheWritersMessage) {
    // The folders "yok/klasör" do not exist in the fresh home, which is what makes the writing
    // fail.
    const QString target = home.filePath(QStringLiteral("yok/klasör/rapor.xyz"));

    const CliRun run = probe({QStringLiteral("tom-list"), QStringLiteral("--format"),
                              QStringLiteral("pdf"), QStringLiteral("-o"), target});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("yazılam"))) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("0000A1000003"))) << run.out.toStdString();
    // Looks for the .pdf name because the chosen format replaces the extension .xyz given with -o.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("yok/klasör/rapor.pdf"))));
}

// The report written as "Kaydet" would: the name cut at its last dot, the
// format's extension appended, and a file the program opens again whole.
TEST_F(ProbeTomListCommandTest, WritesTheReportInTheChosenFormatUnderTheKaydetName) {
    const CliRun run = probe({QStringLiteral("--json"), QStringLiteral("tom-list"),
                              QStringLiteral("--format"), QStringLiteral("mrp"),
                              QStringLiteral("-o"), home.filePath(QStringLiteral("liste.xyz"))});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // "liste.xyz" loses ".xyz" and gains the extension of the format, giving "liste.mrp". The
    // command has to report this final path, not the one it was given.
    const QString written = home.filePath(QStringLiteral("liste.mrp"));
    EXPECT_EQ(
        QJsonDocument::fromJson(run.out.toUtf8()).object().value(QStringLiteral("files")).toArray(),
        QJsonArray{written});
    QString error;
    // Reading the file back through the program's own reader shows that it is a complete report,
    // which its mere existence would not.
    const auto report = ReportFile::read(written, &error);
    ASSERT_TRUE(report) << error.toStdString();
    ASSERT_EQ(report->pages.size(), 1u);
    bool named = false;
    // A page holds primitives of several kinds, so the others are skipped. The name must be the
    // whole text of one run; a run that merely contains it does not count.
    for (const Primitive& primitive : report->pages[0].primitives)
        if (const auto* text = std::get_if<TextRun>(&primitive))
            named = named || text->text == QStringLiteral("Çağrı Öztürk");
    EXPECT_TRUE(named);
}

TEST_F(ProbeTomListCommandTest, TheReportOptionsGoTogetherAndOnlyWithTomList) {
    // The first three rows give one option without its partner, with -o and --output treated
    // alike. The fourth has both but an unknown format, and the last has a valid pair on another
    // action.
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"tom-list", "--format", "pdf"}, "--format ile -o birlikte verilmeli."},
        {{"tom-list", "-o", "rapor"}, "--format ile -o birlikte verilmeli."},
        {{"tom-list", "--output", "rapor"}, "--format ile -o birlikte verilmeli."},
        {{"tom-list", "--format", "doc", "-o", "rapor"}, "Bilinmeyen biçim"},
        {{"status", "--format", "pdf", "-o", "rapor"},
         "--format ve -o yalnız tom-list ile kullanılır."},
    };
    for (const auto& c : cases) {
        // Names the failing row in the test's output, since the checks below are the same for all
        // of them.
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = probe(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    }
}

} // namespace
