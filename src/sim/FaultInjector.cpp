/*
 * Running counters decide when each fault strikes: with silentAfter 3 the fourth exchange is the
 * first one unheard, with badChecksumEvery 3 the third and sixth checksums are spoiled.
 */
#include "sim/FaultInjector.h"

bool FaultInjector::hearExchange() {
    ++heard_;
    return !faults_.silentAfter || heard_ <= *faults_.silentAfter;
}

bool FaultInjector::spoilChecksum() {
    ++checksums_;
    return faults_.badChecksumEvery > 0 && checksums_ % faults_.badChecksumEvery == 0;
}

bool FaultInjector::unplugNow(bool exchange) {
    if (exchange)
        ++answered_;
    // With unplugAfter 0 the handshake is already enough.
    if (unplugged_ || !faults_.unplugAfter || answered_ < *faults_.unplugAfter)
        return false;
    unplugged_ = true;
    return true;
}

QByteArray FaultInjector::spoiled(QByteArray text) {
    if (!text.isEmpty())
        text[text.size() - 1] = char(quint8(text.back()) ^ 0x17);
    return text;
}
