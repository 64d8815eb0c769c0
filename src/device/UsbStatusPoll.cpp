/*
 * Reads the probe's status on a single-shot timer that each run must arm again. An accepted
 * handshake starts the cycle; every tick then picks the next delay, or leaves the timer stopped.
 */
#include "UsbStatusPoll.h"

#include "ProbeOperations.h"
#include "RecordRing.h"
#include "UsbLink.h"
#include "UsbState.h"
#include "core/FlagScope.h"

UsbStatusPoll::UsbStatusPoll(UsbLink& link, QObject* parent)
    : QObject(parent), link_(link), exchange_(link, true) {
    TmrKayitOku.setSingleShot(true);
    connect(&TmrKayitOku, &QTimer::timeout, this, &UsbStatusPoll::TmrKayitOkuTimer);
    connect(&link, &UsbLink::probeAccepted, this, [this] { restart(FirstDelay); });
}

void UsbStatusPoll::restart(int milliseconds) {
    TmrKayitOku.start(milliseconds);
}

void UsbStatusPoll::TmrKayitOkuTimer() {
    TmrKayitOku.stop();
    if (UsbBusy) {
        restart(BusyRetry);
        return;
    }
    // Not armed again here: the next accepted handshake does that.
    if (!UsbConnected)
        return;
    const std::optional<ProbeResult<ProbeStatus>> status = readStatus();
    if (!status) {
        // No error box every minute while a scheduled download runs.
        restart(BusyRetry);
        return;
    }
    if (!status->ok())
        return;
    // Armed before the signal, so a receiver that calls stop() or restart() has the last word.
    restart(Interval);
    const ProbeStatus& read = status->value;
    emit statusRead({CountUnreadRecords(read), read.batteryLevel(), read.probeNumber});
}

std::optional<ProbeResult<ProbeStatus>> UsbStatusPoll::readStatus() {
    // holdProbe rather than reserveProbe, because a refusal here must not open a message box.
    const ProbeDeviceLock::Hold hold = link_.holdProbe();
    if (hold.state() != ProbeDeviceLock::State::Held)
        return std::nullopt;
    // Whatever its waits let run must see the probe busy, as during an operation.
    const FlagScope busy(UsbBusy);
    return ReadProbeStatus(exchange_);
}
