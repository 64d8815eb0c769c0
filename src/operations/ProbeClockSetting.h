#pragma once

#include "ProbeClockReading.h"

#include <QDateTime>
#include <QString>

#include <optional>

// How a clock setting ended.
enum class ProbeClockSettingOutcome {
    Refused,       // a moment the probe cannot keep: nothing exchanged, nothing logged
    ProbeMissing,  // USB: no probe attached, or another program has it (the operator was told)
    VersionFailed, // serial: no link, or a probe of another version: nothing set, nothing logged
    SetFailed,     // the probe did not take the time; logged as failed
    Set,           // set and logged; the clock was then read back (readBack)
};

struct ProbeClockSettingResult {
    ProbeClockSettingOutcome outcome = ProbeClockSettingOutcome::Refused;
    // The moment as the log keeps it: date and time in the program's formats.
    QString setText;
    // The read that follows a successful setting, with its own log entry.
    std::optional<ProbeClockReadingResult> readBack;

    bool succeeded() const { return outcome == ProbeClockSettingOutcome::Set; }
};

// Sets the probe's clock to a chosen moment and logs it (code 6, SAAT the
// moment as "dd.mm.yyyy hh:nn:ss"), then reads the clock back as the clock read
// does, which shows the probe's new time and logs the read (code 5).
//
// The probe keeps only the year within the century: a moment outside the years
// 2000 to 2099 would come back as another century, so it is refused before the
// probe is reached. The serial probe's version is checked before anything is
// set. The caller opens the serial port before run() and closes it afterwards.
class ProbeClockSetting {
public:
    static constexpr int FirstYear = 2000;
    static constexpr int LastYear = 2099;

    explicit ProbeClockSetting(OperatorPrompt& prompt);

    ProbeClockSettingResult run(ProbeExchange& link, const QDateTime& moment);

    // The log's text of `moment`: the date and the time in the program's formats,
    // joined by one space.
    static QString momentText(const QDateTime& moment);

private:
    bool refuses(const QDateTime& moment) const;

    OperatorPrompt& prompt_;
};
