#pragma once

#include "device/ProbeExchange.h"

#include <QStringList>
#include <QtGlobal>

#include <optional>

class OperatorPrompt;
struct ProbeStatus;

// How an information read ended.
enum class ProbeInformationOutcome {
    ProbeMissing, // USB: no probe attached, or another program has it (the operator was told)
    StatusFailed, // no status block, or an implausible one (the link or the status read told)
    Read,
};

struct ProbeInformationResult {
    ProbeInformationOutcome outcome = ProbeInformationOutcome::ProbeMissing;
    // The lines of the information window, exactly as it shows them.
    QStringList lines;
    quint32 unreadRecords = 0;
    quint16 probeNumber = 0;
    quint32 serialNumber = 0;        // 16-bit on the serial probe, 32-bit on the USB probe
    std::optional<int> batteryLevel; // USB only, in percent

    bool succeeded() const { return outcome == ProbeInformationOutcome::Read; }
};

// Reads the probe's status block and tells what it says of the probe: its
// unread records, its number, its serial number and, for the USB probe, its
// battery level. Nothing is written and nothing is logged. The caller opens
// the serial port before run() and closes it afterwards.
class ProbeInformation {
public:
    explicit ProbeInformation(OperatorPrompt& prompt);

    ProbeInformationResult run(ProbeExchange& link);

    // The window's lines for `status`; the patterns are the window's own, with
    // the percent sign put before the battery level.
    static QStringList linesOf(const ProbeStatus& status);

private:
    OperatorPrompt& prompt_;
};
