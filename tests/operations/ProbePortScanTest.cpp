// The search for the serial cradle's port, with the probe simulator's
// pseudo-terminal among the extra ports and a port that cannot be opened.
#include "ProbeFixture.h"

#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "operations/ProbePortScan.h"
#include "support/EnvironmentScope.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSerialPort>

namespace {

// Sorts before the pseudo-terminal and every machine port, and cannot be opened.
const QString Unopenable = QStringLiteral("/dev/aaa-vardelon-no-such-port");

const QString NotFoundText =
    QStringLiteral("Vardelon bulunamadı!..\nLütfen aşağıdaki kontrolleri yapıp , tekrar "
                   "deneyiniz:\n\n- Yuva , Bilgisayarin Portuna takılmış mı?\n- Vardelon'i "
                   "yuvaya yerleştirdiniz mi?\n");

// The name a port keeps for `path`: QSerialPort drops the "/dev/" of a device path.
QString portNameOf(const QString& path) {
    // The port is never opened, so this works for a path with no device behind it:
    // "/dev/ttyPrevious" gives "ttyPrevious".
    QSerialPort port;
    port.setPortName(path);
    return port.portName();
}

class ProbePortScanTest : public ProbeOperationsTest {
protected:
    // AppConfig is global, so SetUp keeps a copy and TearDown puts it back for the tests that
    // follow. The same made-up port goes into both the settings and `port`, so a test can tell a
    // port that was kept from one that was replaced.
    void SetUp() override {
        ProbeOperationsTest::SetUp();
        saved_ = AppConfig;
        AppConfig.ComPort = QStringLiteral("/dev/ttyPrevious");
        port.setPortName(AppConfig.ComPort);
    }
    void TearDown() override {
        AppConfig = saved_;
        ProbeOperationsTest::TearDown();
    }
    ProbePortScanResult scan() {
        return ProbePortScan(port, prompt,
                             [this](const QStringList& ports, int index) {
                                 // The observer gets a zero-based index and the text counts from
                                 // one: index 0 of three ports is recorded as "<port> 1/3".
                                 observed << QStringLiteral("%1 %2/%3")
                                                 .arg(ports[index])
                                                 .arg(index + 1)
                                                 .arg(ports.size());
                             })
            .run();
    }
    // Reads the ini file into a fresh cnfg, so that a port set only in AppConfig does not pass for
    // a saved one.
    QString savedPort() const {
        cnfg written;
        ReadConfigFile(AppPaths::iniFilePath(), written);
        return written.ComPort;
    }

    QSerialPort port;
    QStringList observed;
    cnfg saved_;
};

TEST_F(ProbePortScanTest, FindsTheProbePastAPortThatCannotBeOpenedAndKeepsIt) {
    SimulatedProbe sim(ProbeKind::Serial, prompt,
                       builtProgram(QStringLiteral("vardelon-probe-sim")));
    ASSERT_TRUE(sim.launchSimulator(R"({"probeNumber": 5})")) << sim.error().toStdString();
    const EnvironmentScope extra("VARDELON_EXTRA_PORTS",
                                 (Unopenable + QLatin1Char(':') + sim.endpoint()).toLocal8Bit());

    const ProbePortScanResult result = scan();

    ASSERT_TRUE(result.port.has_value());
    EXPECT_EQ(*result.port, sim.endpoint());
    // Only a lower bound, because the machine's own ports may be tried between the two. It also
    // has to hold before first() and last() are called, which need a list that is not empty.
    ASSERT_GE(result.tried.size(), 2);
    EXPECT_EQ(result.tried.first(), Unopenable);
    // The search ends at the port that answers, so the simulator's is the last one tried.
    EXPECT_EQ(result.tried.last(), sim.endpoint());
    ASSERT_EQ(observed.size(), result.tried.size());
    EXPECT_TRUE(observed.first().startsWith(Unopenable + QStringLiteral(" 1/")));
    EXPECT_TRUE(result.saved);
    EXPECT_EQ(AppConfig.ComPort, sim.endpoint());
    EXPECT_EQ(savedPort(), sim.endpoint());
    // The settings keep the whole path while the port keeps the shortened name, so the two are
    // compared in different forms.
    EXPECT_EQ(port.portName(), portNameOf(sim.endpoint()));
    EXPECT_FALSE(port.isOpen());
    ASSERT_EQ(prompt.shown.size(), 1) << "the silent ports are not told";
    expectLastMessage(QStringLiteral("Vardelon bulundu :'") + sim.endpoint() + QLatin1Char('\''),
                      QStringLiteral("Vardelon Arama"), PromptIcon::Information);
}

TEST_F(ProbePortScanTest, WhenNoneAnswersThePreviousPortStays) {
    const EnvironmentScope extra("VARDELON_EXTRA_PORTS", Unopenable.toLocal8Bit());

    const ProbePortScanResult result = scan();

    EXPECT_FALSE(result.port.has_value());
    EXPECT_FALSE(result.saved);
    // The machine's own ports may be in the list as well, so neither its size nor its order is
    // fixed here.
    EXPECT_TRUE(result.tried.contains(Unopenable));
    EXPECT_EQ(port.portName(), portNameOf(QStringLiteral("/dev/ttyPrevious")));
    EXPECT_EQ(AppConfig.ComPort, QStringLiteral("/dev/ttyPrevious"));
    // The not-found path must leave the file alone altogether: writing the unchanged port back
    // would also fail here.
    EXPECT_FALSE(QFile::exists(AppPaths::iniFilePath())) << "nothing is written";
    ASSERT_EQ(prompt.shown.size(), 1);
    expectLastMessage(NotFoundText, QStringLiteral("Haberleşme Hatası"), PromptIcon::Error);
}

} // namespace
