// vardelon-cli probe teach against the USB probe simulator: definitions imported
// from a file, the list taught as far as the probe takes it, and a probe without
// room for a list refused.
#include "ProbeCommandHome.h"
#include "device/SimulatedProbe.h"
#include "storage/FirebirdEnvironment.h"
#include "support/CliRunner.h"

#include "core/OperatorPrompt.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>

namespace {

// The home folder is filled in SetUp, but the simulator waits for startProbe, because the capacity
// differs per test. probe() dereferences `sim`, so startProbe has to come first.
class ProbeTeachCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three TOMs, one of them typed in lower case, none in ascending order.
        makeDefinedHome(home, "Tür;No;İsim;ID\n1;1;Ali;0000A1000003\n2;2;Kapı;0000a1000001\n"
                              "3;3;Yangın;A1000002\n");
    }
    // A USB probe whose TOM list ends at `recordAreaStart`.
    void startProbe(int recordAreaStart) {
        sim = std::make_unique<SimulatedProbe>(ProbeKind::Usb, prompt,
                                               builtProgram(QStringLiteral("vardelon-probe-sim")));
        // The scenario is JSON such as {"ring":{"start":264}}. The record area begins where the
        // list must stop, so this one value sets how many TOMs fit.
        const QByteArray scenario =
            QJsonDocument(QJsonObject{{"ring", QJsonObject{{"start", recordAreaStart}}}})
                .toJson(QJsonDocument::Compact);
        ASSERT_TRUE(sim->launchSimulator(scenario)) << sim->error().toStdString();
    }
    CliRun probe(const QStringList& arguments) { return runProbeCli(arguments, home, *sim); }
    static QJsonObject json(const CliRun& run) {
        return QJsonDocument::fromJson(run.out.toUtf8()).object();
    }

    QTemporaryDir home;
    SilentPrompt prompt;
    // Declared last and so destroyed first, before the prompt it was built with.
    std::unique_ptr<SimulatedProbe> sim;
};

TEST_F(ProbeTeachCommandTest, TeachesUpToTheCapacityAndNamesTheTomsLeftOut) {
    // The list starts at 256 and takes four bytes per TOM, so an end at 264 leaves room for two of
    // the three definitions.
    startProbe(256 + 2 * 4);

    const CliRun run = probe({QStringLiteral("--json"), QStringLiteral("teach")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // TOMs are taught in ascending order of ID, so A1000001 and A1000002 fit and A1000003 is left
    // out although the file names it first. A partly taught list still exits with 0; "complete"
    // tells the difference.
    EXPECT_EQ(json(run), (QJsonObject{{"definitions", 3},
                                      {"capacity", 2},
                                      {"written", 2},
                                      {"leftOut", QJsonArray{"0000A1000003"}},
                                      {"listEnd", 264},
                                      {"complete", false}}));
    // Asks the probe itself, so the end of the list is confirmed by a second run and not just by
    // teach's own report.
    const CliRun status = probe({QStringLiteral("--json"), QStringLiteral("status")});
    EXPECT_EQ(json(status).value(QStringLiteral("tomListEnd")).toInt(), 264);

    const CliRun text = probe({QStringLiteral("teach")});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_TRUE(text.out.contains(QStringLiteral("Sığmayan TOM'lar: 0000A1000003\n")))
        << text.out.toStdString();
    EXPECT_TRUE(text.err.contains(QStringLiteral("2 / 3"))) << text.err.toStdString();
}

TEST_F(ProbeTeachCommandTest, AProbeWithoutRoomForAListFailsAndKeepsItsList) {
    startProbe(256);

    const CliRun run = probe({QStringLiteral("--json"), QStringLiteral("teach")});

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("TOM listesine yer yok"))) << run.err.toStdString();
    const QJsonObject result = json(run);
    EXPECT_EQ(result.value(QStringLiteral("written")).toInt(), 0);
    // 256 is where the list starts, so nothing fits. The result is still printed as JSON although
    // the command fails.
    EXPECT_EQ(result.value(QStringLiteral("listEnd")).toInt(), 256);
    EXPECT_FALSE(result.value(QStringLiteral("complete")).toBool());
}

} // namespace
