#pragma once

#include "ProbeNumberResult.h"
#include "device/ProbeExchange.h"

#include <functional>

class OperatorPrompt;

// Reads the number stored in the probe and shows it ("Vardelon No :" and the
// number), logging the read (code 8, ADET the number, SONUC 2 when the exchange
// failed). No entry is written when the probe could not be had at all (USB
// probe missing, another program holding it). The caller opens the serial port
// before run() and closes it afterwards; UsbBusy is held while the probe is read.
class ProbeNumberReading {
public:
    explicit ProbeNumberReading(OperatorPrompt& prompt);

    // Runs with the number read before the operator is told it: the window moves
    // its list to the probe's row first.
    void setOnRead(std::function<void(int number)> onRead) { onRead_ = std::move(onRead); }

    ProbeNumberResult run(ProbeExchange& link);

private:
    OperatorPrompt& prompt_;
    std::function<void(int)> onRead_;
};
