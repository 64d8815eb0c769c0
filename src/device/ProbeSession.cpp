/*
 * Frames one probe operation, branching on the link's kind and on serial_, which the dynamic_cast
 * leaves null for any other link. begin() comes first; the hold and the busy flag it takes are
 * members, so they last until the session is destroyed.
 */
#include "ProbeSession.h"

#include "device/SerialProbeExchange.h"
#include "device/UsbState.h"

#include <QEventLoop>
#include <QTimer>

ProbeSession::ProbeSession(ProbeExchange& link)
    : link_(link), serial_(dynamic_cast<SerialProbeExchange*>(&link)) {}

bool ProbeSession::probeMissing(const ProbeExchange& link, OperatorPrompt& prompt) {
    return link.kind() == ProbeKind::Usb && UsbDeviceMissing(prompt);
}

bool ProbeSession::begin(OperatorPrompt& prompt) {
    if (probeMissing(link_, prompt))
        return false;
    // Reserved before UsbBusy is raised, so a refused run returns with that flag untouched.
    hold_ = link_.reserve();
    if (hold_.refused())
        return false;
    if (link_.kind() == ProbeKind::Usb)
        usbBusy_.emplace(UsbBusy);
    if (serial_)
        serial_->beginOperation();
    return true;
}

int ProbeSession::checkVersion() {
    return serial_ ? serial_->checkVersion() : 1;
}

void ProbeSession::startWakeTimer() {
    pause_.start();
}

// Without an earlier startWakeTimer() pause_ is invalid, and the wake flag is set at once.
void ProbeSession::waitForWake() {
    if (!serial_)
        return;
    // A timer may fire a little early; the wait ends only once the delay is over.
    while (pause_.isValid()) {
        const qint64 left = WakeDelayMs - pause_.elapsed();
        if (left <= 0)
            break;
        QEventLoop wait;
        QTimer::singleShot(int(left), Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
    serial_->beginOperation();
}
