#pragma once

#include "device/ProbeDateTime.h"
#include "device/ProbeExchange.h"

#include <QString>

class OperatorPrompt;
class ProbeSession;

// How a clock read ended.
enum class ProbeClockReadingOutcome {
    ProbeMissing,  // USB: no probe attached, or another program has it (the operator was told)
    VersionFailed, // serial: no link, or a probe of another version; logged as failed
    ReadFailed,    // the clock did not come; logged as failed
    Read,
};

struct ProbeClockReadingResult {
    ProbeClockReadingOutcome outcome = ProbeClockReadingOutcome::ProbeMissing;
    // What the clock window shows: the probe's time, or the empty pattern.
    QString text;
    ProbeDateTime clock;

    bool succeeded() const { return outcome == ProbeClockReadingOutcome::Read; }
};

// Reads the probe's clock and logs the read (code 5, SAAT the text shown). The
// text is the six clock bytes as the probe keeps them, day/month/20year
// hour:minute:second (ProbeDateTime::clockText); when no clock came it is
// "__/__/____ --:--:--". The serial probe's version is checked first. The
// caller opens the serial port before run() and closes it afterwards.
class ProbeClockReading {
public:
    // The text shown while the probe's time is not known.
    static const QString UnknownText;

    explicit ProbeClockReading(OperatorPrompt& prompt);

    ProbeClockReadingResult run(ProbeExchange& link);
    // The read inside a run that already holds the probe (the clock setting reads
    // the new time back this way).
    ProbeClockReadingResult read(ProbeSession& session);

private:
    OperatorPrompt& prompt_;
};
