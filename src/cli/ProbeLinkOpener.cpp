/*
 * Turns the link options into one open exchange, serial or USB, and keeps it for the life of the
 * object. The constructor does the work: a port name opens the serial probe, an empty one starts
 * the USB link and waits in a local event loop until the probe is accepted, refused, missing or
 * late. exchange() then hands out the link or tells the operator why there is none, and the
 * destructor closes the serial side.
 */
#include "ProbeLinkOpener.h"

#include "device/HidTransportFactory.h"
#include "device/SerialProbeExchange.h"
#include "device/UsbLink.h"
#include "device/UsbProbeExchange.h"
#include "device/UsbState.h"

#include <QEventLoop>
#include <QTimer>

QList<QCommandLineOption> ProbeLinkOpener::options() {
    return {{QStringLiteral("usb"), QStringLiteral("USB'deki Vardelon (varsayılan)")},
            {QStringLiteral("serial"), QStringLiteral("yuvasındaki seri Vardelon, bu portta"),
             QStringLiteral("PORT")}};
}

QString ProbeLinkOpener::serialPort(const VerbArguments& arguments) {
    QString port;
    // The options are walked in the order given and each overrides the one before: `--serial A
    // --usb` ends empty, meaning USB, while `--usb --serial A` ends as A.
    for (const VerbArguments::Option& option : arguments.options()) {
        if (option.name == QLatin1String("usb"))
            port.clear();
        else if (option.name == QLatin1String("serial"))
            port = option.value;
    }
    return port;
}

QString ProbeLinkOpener::missingPort() {
    return QStringLiteral("--serial için bir port gerekli.");
}

std::optional<QString> ProbeLinkOpener::refusal(const QString& verb, const QString& verbOptions,
                                                const ArgumentProblem& problem) {
    switch (problem.kind) {
    case ArgumentProblem::Kind::MissingValue:
        return missingPort();
    case ArgumentProblem::Kind::UnexpectedValue:
        return std::nullopt;
    default:
        return QStringLiteral("%1 için bilinmeyen seçenek: %2 (%3)")
            .arg(verb, problem.argument, verbOptions);
    }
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
    // UsbConnected is state shared with the USB code, not a member. If it is still false after the
    // wait, usbExchange_ stays null, and exchange() reads that as no probe.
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
    // A refusal is tested before the missing exchange: a refused probe leaves usbExchange_ null as
    // well and would otherwise be reported as not there.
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
    // `wait` is the context object of the three connections, so they end with this function and
    // the lambdas cannot run later on references to locals that are gone.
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
        // With the bridge `missing` stays false and the loop runs on until an acceptance, a
        // refusal or the 5000 ms limit.
        if (missing)
            wait.quit();
    });
    limit.start(UsbAcceptLimitMs);
    usb_->start();
    // start() may already have run a handler, and a quit() before exec() has no effect. Without
    // this test, an answer that came at once would still cost the whole limit.
    if (!UsbConnected && !missing && usbRefusal_.isEmpty())
        wait.exec();
}
