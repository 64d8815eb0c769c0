#pragma once

#include "OperationsFixture.h"

#include "device/ProbeExchange.h"
#include "device/SimulatedProbe.h"

#include <QDateTime>
#include <QJsonObject>

#include <memory>

// One record of a simulated probe, as the tests name it.
struct TestRecord {
    QDateTime time;
    quint32 tom = 0;
    quint8 kindBits = 0; // 0x00 touch, 0x20 metal, 0x40 many undefined, 0x60 not interpreted
};

// The operations tests with the probe simulator behind the program's real links
// (SimulatedProbe): the serial probe on a pseudo-terminal, the USB probe over
// the socket bridge.
class ProbeOperationsTest : public OperationsTest {
protected:
    void TearDown() override;

    // The simulator's scenario: `records` in ring order, over the fields of `probe`.
    static QByteArray scenario(const QList<TestRecord>& records, QJsonObject probe = {});
    // The backup file's bytes for `records`, slot by slot, written out here from
    // the record layout rather than taken from the program.
    static QByteArray expectedSlots(ProbeKind kind, const QList<TestRecord>& records);

    // A fresh simulator with `scenario` and `arguments`, connected (and for USB
    // accepted); false with the reason in error().
    bool start(ProbeKind kind, const QByteArray& scenario, const QStringList& arguments = {});
    // The probe back after the one fault of its simulator: USB, plugged in again
    // and accepted once more; serial, whose silence does not end, a fresh simulator with
    // `scenario`, which holds exactly what an unchanged probe holds.
    bool resume(ProbeKind kind, const QByteArray& scenario);
    std::string error() const { return probe ? probe->error().toStdString() : "no probe"; }
    ProbeExchange& link() { return probe->link(); }
    // The probe's unread records now; -1 when the status cannot be read.
    int unread();
    // The probe's clock now; invalid when it cannot be read.
    QDateTime probeClock();

    std::unique_ptr<SimulatedProbe> probe;
};
