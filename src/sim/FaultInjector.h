#pragma once

#include "sim/SimScenario.h"

// Decides, exchange by exchange, where the simulated probe misbehaves. One
// instance lives as long as the simulator, so counts go on across re-plugging.
class FaultInjector {
public:
    explicit FaultInjector(const SimFaults& faults) : faults_(faults) {}

    const SimFaults& faults() const { return faults_; }

    // A command frame arrived whole and valid; false when the probe has gone
    // silent and neither runs nor answers it.
    bool hearExchange();
    // An answer with a checksum is about to be sent; true when it must be wrong.
    bool spoilChecksum();
    // The handshake (`exchange` false) or an exchange has been answered; true
    // once, when the probe is to be pulled out now.
    bool unplugNow(bool exchange);

    // `text` with its last byte changed, so that a host comparing fewer bytes
    // than it should is caught.
    static QByteArray spoiled(QByteArray text);

private:
    SimFaults faults_;
    int heard_ = 0;
    int checksums_ = 0;
    int answered_ = 0;
    bool unplugged_ = false;
};
