#pragma once

#include "ProbeNumberResult.h"
#include "device/ProbeExchange.h"

#include <optional>

class OperatorPrompt;

// Gives the probe a number from the probes' table, after the operator's Yes,
// and logs it (code 7, ADET the number, SONUC 2 when the write failed).
//
// The number must be a saved row's: the probe's number is the KALEMNO of every
// record it later delivers and the SNO of its row, so a row still being typed,
// or a number VARDELON's SMALLINT cannot hold (it would reach the probe as 0 or
// wrapped), is refused with a message before the probe is asked anything.
// Nothing is logged when the operator says No or the probe cannot be had. The
// caller opens the serial port before run() and closes it afterwards; UsbBusy
// is held while the probe is written.
class ProbeNumberSetting {
public:
    explicit ProbeNumberSetting(OperatorPrompt& prompt);

    // `number`: SNO of the saved row chosen; nothing when no saved row is chosen.
    ProbeNumberResult run(ProbeExchange& link, std::optional<qint64> number);

    // Why `number` cannot be set; empty when it can.
    static QString refusal(std::optional<qint64> number);

private:
    bool confirmed(int number) const;

    OperatorPrompt& prompt_;
};
