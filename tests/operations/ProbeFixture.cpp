/*
 * Puts a simulated probe behind the operations tests: records become a JSON scenario, a simulator
 * program is started with it, and the tests reach the probe through link(). The helpers share the
 * one `probe` pointer, which start() replaces, so start() must come before unread(), probeClock()
 * or a USB resume(). expectedSlots() needs no simulator and builds the bytes a backup is compared
 * with.
 */
#include "ProbeFixture.h"

#include "device/EventWait.h"
#include "device/ProbeOperations.h"
#include "device/RecordRing.h"
#include "device/SerialProbeExchange.h"
#include "device/UsbState.h"
#include "support/TestPrograms.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Bounds the wait in resume(), so a probe that never comes back fails the test instead of hanging
// it.
constexpr int ReplugLimitMs = 5000;

// Holds for 0 to 99, one decimal digit per half byte: 45 gives 4 << 4 | 5 = 0x45.
quint8 bcd(int value) {
    return quint8((value / 10) << 4 | value % 10);
}

} // namespace

void ProbeOperationsTest::TearDown() {
    // The probe was built with the fixture's prompt, so it goes before the base class tears down.
    probe.reset();
    OperationsTest::TearDown();
}

QByteArray ProbeOperationsTest::scenario(const QList<TestRecord>& records, QJsonObject probe) {
    QJsonArray array;
    // The tom is widened to qint64 so that a value above the int range, such as 0xA1000001, stays
    // positive in the JSON.
    for (const TestRecord& record : records)
        array.append(QJsonObject{{"date", record.time.date().toString(Qt::ISODate)},
                                 {"time", record.time.time().toString(Qt::ISODate)},
                                 {"tom", qint64(record.tom)},
                                 {"kind", record.kindBits}});
    // Replaces a "records" field already present in `probe`.
    probe.insert(QStringLiteral("records"), array);
    return QJsonDocument(probe).toJson(QJsonDocument::Compact);
}

QByteArray ProbeOperationsTest::expectedSlots(ProbeKind kind, const QList<TestRecord>& records) {
    const bool serial = kind == ProbeKind::Serial;
    QByteArray bytes;
    for (const TestRecord& record : records) {
        const QDate date = record.time.date();
        const QTime time = record.time.time();
        for (const int field : {date.day(), date.month(), date.year() % 100, time.hour(),
                                time.minute(), time.second()})
            bytes.append(char(serial ? bcd(field) : quint8(field)));
        // Six bytes of this slot are written by now, so the fifth from the end is the month, which
        // also carries the kind bits.
        bytes[bytes.size() - 5] = char(quint8(bytes.at(bytes.size() - 5)) | record.kindBits);
        // Lowest byte first: 0xA1000004 becomes 04 00 00 A1.
        for (int i = 0; i < 4; ++i)
            bytes.append(char((record.tom >> (8 * i)) & 0xFF));
        if (serial)
            bytes.append(QByteArray(5, '\0'));
    }
    return bytes;
}

bool ProbeOperationsTest::start(ProbeKind kind, const QByteArray& scenario,
                                const QStringList& arguments) {
    // Ends the old simulator before the new one is built; the assignment alone would let both live
    // for a moment.
    probe.reset();
    probe = std::make_unique<SimulatedProbe>(kind, prompt,
                                             builtProgram(QStringLiteral("vardelon-probe-sim")));
    return probe->start(scenario, arguments);
}

bool ProbeOperationsTest::resume(ProbeKind kind, const QByteArray& scenario) {
    if (kind == ProbeKind::Serial)
        return start(kind, scenario);
    // The link may not have noticed the unplugging yet: only a second
    // acceptance says the probe is back.
    return waitUntil([this] { return probe->acceptances() > 1 && UsbConnected; }, ReplugLimitMs);
}

int ProbeOperationsTest::unread() {
    if (probe->kind() == ProbeKind::Serial)
        probe->serial().beginOperation();
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
    // -1 keeps a failed read apart from a probe with no unread records.
    return status.ok() ? int(CountUnreadRecords(status.value)) : -1;
}

QDateTime ProbeOperationsTest::probeClock() {
    const ProbeResult<ProbeDateTime> clock = ReadProbeClock(link());
    return clock.ok() ? clock.value.toDateTime() : QDateTime();
}
