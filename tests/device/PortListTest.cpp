/*
 * Checks that port lists come out sorted, without duplicates or empty names, and that finding
 * nothing leaves the caller's list alone. ReplacePortList is driven by a table of fixed names.
 * EnumComPorts depends on the machine, so its tests compare with what QSerialPortInfo reports.
 */
#include "device/PortList.h"

#include <QSerialPortInfo>
#include <gtest/gtest.h>

#include <ostream>

// Stands in the global namespace beside QStringList, where Google Test finds it by
// argument-dependent lookup.
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '"' << list.join(QStringLiteral("\", \"")).toStdString() << '"';
}

namespace {

struct ReplaceCase {
    QStringList found;
    QStringList expected;
};

TEST(PortList, SortsAndReplaces) {
    const QStringList before{"kept"};
    // The order is plain character order: ttyS10 precedes ttyS2 because '1' < '2', and upper case
    // precedes lower case.
    const ReplaceCase cases[] = {
        {{"COM3", "COM1"}, {"COM1", "COM3"}},
        {{"/dev/ttyS2", "/dev/ttyS10", "/dev/ttyS2"}, {"/dev/ttyS10", "/dev/ttyS2"}},
        {{"/dev/ttyb", "/dev/ttyA", "/dev/ttya"}, {"/dev/ttyA", "/dev/ttya", "/dev/ttyb"}},
        {{"", "COM2"}, {"COM2"}},
        {{}, {"kept"}}, // nothing found: the caller's list stays
        {{""}, {"kept"}},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.found.join(',').toStdString());
        QStringList ports = before;
        ReplacePortList(c.found, ports);
        EXPECT_EQ(ports, c.expected);
    }
}

class ExtraPortsTest : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so the variable never reaches a later test.
    void TearDown() override { qunsetenv("VARDELON_EXTRA_PORTS"); }
};

TEST_F(ExtraPortsTest, ListsTheMachinePortsAndTheExtraPaths) {
    // The doubled and the trailing colon give empty entries, and one path is named twice.
    qputenv("VARDELON_EXTRA_PORTS",
            "/tmp/vardelon-sim-b::/tmp/vardelon-sim-a:/tmp/vardelon-sim-b:");
    QStringList ports{"old"};
    EnumComPorts(ports);

    EXPECT_EQ(ports.count("/tmp/vardelon-sim-a"), 1);
    EXPECT_EQ(ports.count("/tmp/vardelon-sim-b"), 1);
    EXPECT_FALSE(ports.contains("old"));
    EXPECT_FALSE(ports.contains(""));
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        EXPECT_TRUE(ports.contains(info.systemLocation())) << info.systemLocation().toStdString();
    // Sorting the result again must change nothing.
    QStringList sorted = ports;
    ReplacePortList(ports, sorted);
    EXPECT_EQ(ports, sorted);
}

TEST_F(ExtraPortsTest, WithoutExtraPathsOnlyTheMachinePortsAreListed) {
    QStringList ports{"old"};
    EnumComPorts(ports);
    if (QSerialPortInfo::availablePorts().isEmpty())
        EXPECT_EQ(ports, QStringList{"old"});
    else
        EXPECT_EQ(ports.size(), QSerialPortInfo::availablePorts().size());
}

} // namespace
