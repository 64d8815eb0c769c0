#include "UsbStatusPoll.h"

#include "ProbeOperations.h"
#include "RecordRing.h"
#include "UsbLink.h"
#include "UsbState.h"

UsbStatusPoll::UsbStatusPoll(UsbLink& link, QObject* parent)
    : QObject(parent), exchange_(link, true) {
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
    if (!UsbConnected)
        return;
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(exchange_);
    if (!status.ok())
        return;
    restart(Interval);
    emit statusRead(
        {CountUnreadRecords(status.value), status.value.batteryLevel(), status.value.probeNumber});
}
