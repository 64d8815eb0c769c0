#pragma once

#include <QString>

// How a read or a setting of the probe's number ended.
enum class ProbeNumberOutcome {
    Refused,      // setting: no saved row, or a number VARDELON cannot hold; nothing exchanged
    Declined,     // setting: the operator answered No
    ProbeMissing, // USB: no probe attached; either link: another program has the probe
    Failed,       // the exchange failed (the link told the operator); logged with SONUC 2
    Done,         // read or set, the operator told, logged with SONUC 1
};

struct ProbeNumberResult {
    ProbeNumberOutcome outcome = ProbeNumberOutcome::ProbeMissing;
    int number = 0; // the number read, or the number set

    bool succeeded() const { return outcome == ProbeNumberOutcome::Done; }
};

// The caption of every message of the probe-number operations.
inline QString probeNumberCaption() {
    return QStringLiteral("Vardelon No");
}
