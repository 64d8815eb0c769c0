#include "ProbeLinkOpener.h"

#include "device/HidTransportFactory.h"
#include "device/SerialProbeExchange.h"
#include "device/UsbLink.h"
#include "device/UsbProbeExchange.h"
#include "device/UsbState.h"

#include <QEventLoop>
#include <QTimer>

bool ProbeLinkOpener::takeOption(const QStringList& arguments, qsizetype& i, QString& serialPort,
                                 QString& problem) {
    const QString& argument = arguments.at(i);
    if (argument == QLatin1String("--usb")) {
        serialPort.clear();
        return true;
    }
    if (argument != QLatin1String("--serial"))
        return false;
    if (i + 1 >= arguments.size())
        problem = QStringLiteral("--serial için bir port gerekli.");
    else
        serialPort = arguments.at(++i);
    return true;
}

ProbeLinkOpener::ProbeLinkOpener(const QString& serialPort, OperatorPrompt& prompt)
    : prompt_(prompt) {
    if (!serialPort.isEmpty()) {
        serial_ = std::make_unique<SerialProbeExchange>(port_, prompt);
        serial_->open(serialPort); // a failure is told by the first exchange
        return;
    }
    usb_ = std::make_unique<UsbLink>(createHidTransport(), prompt);
    waitForUsbProbe();
    if (UsbConnected)
        usbExchange_ = std::make_unique<UsbProbeExchange>(*usb_);
}

ProbeLinkOpener::~ProbeLinkOpener() {
    if (serial_)
        serial_->close();
}

ProbeExchange* ProbeLinkOpener::exchange() {
    if (serial_) {
        if (!serial_->portHold().refused())
            return serial_.get();
        serial_->portHold().tellRefusal(prompt_);
        return nullptr;
    }
    if (!usbRefusal_.isEmpty()) {
        ProbeDeviceLock::tellRefusal(prompt_, usbRefusal_);
        return nullptr;
    }
    if (!usbExchange_) {
        UsbDeviceMissing(prompt_);
        return nullptr;
    }
    return usbExchange_.get();
}

// The simulator's socket may appear a moment later, so with the bridge the
// whole limit is waited; the machine's own HID devices are listed at once.
void ProbeLinkOpener::waitForUsbProbe() {
    const bool bridge = !qEnvironmentVariableIsEmpty("VARDELON_USB_SIM");
    bool missing = false;
    QEventLoop wait;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(usb_.get(), &UsbLink::probeAccepted, &wait, [&] {
        usbHold_ = usb_->holdProbe();
        wait.quit();
    });
    QObject::connect(usb_.get(), &UsbLink::probeRefused, &wait, [&](const QString& reason) {
        usbRefusal_ = reason;
        wait.quit();
    });
    QObject::connect(usb_.get(), &UsbLink::probeMissing, &wait, [&] {
        missing = !bridge;
        if (missing)
            wait.quit();
    });
    limit.start(UsbAcceptLimitMs);
    usb_->start();
    if (!UsbConnected && !missing && usbRefusal_.isEmpty())
        wait.exec();
}
