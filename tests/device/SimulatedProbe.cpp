/*
 * Runs a simulator as a child process and builds the program's own serial or USB link to it.
 * Launching writes the scenario file, starts the process and reads its first output line, which
 * becomes the endpoint that connecting then uses. Touches share that same output: a line goes in,
 * its answer is the next line out, so the endpoint line has to be consumed before a touch is sent.
 * A serial link is ready once its port is open, while a USB link is ready only after events have
 * run and the acceptance signal was counted. Failing steps store their reason for error() and
 * return false.
 */
#include "SimulatedProbe.h"

#include "HeldBackHidTransport.h"

#include "device/HidTransportFactory.h"
#include "device/SerialProbeExchange.h"
#include "device/UsbLink.h"
#include "device/UsbProbeExchange.h"
#include "device/UsbState.h"
#include "support/EnvironmentScope.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {

constexpr char UsbSimulatorVariable[] = "VARDELON_USB_SIM";

} // namespace

SimulatedProbe::SimulatedProbe(ProbeKind kind, OperatorPrompt& prompt, const QString& program)
    : kind_(kind), prompt_(prompt), program_(program) {}

SimulatedProbe::~SimulatedProbe() {
    // The exchange was built over *usb_, so it goes before the link. Both go before the process is
    // stopped, so that no link is left watching a simulator that disappears.
    usbExchange_.reset();
    usb_.reset();
    if (serial_)
        serial_->close();
    serial_.reset();
    // The link set it on acceptance; the next probe starts unaccepted.
    UsbConnected = false;
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        // Killing is the fallback for a process that outlives StartLimitMs after the polite
        // request. The last wait collects the killed process; after an orderly exit it returns at
        // once.
        if (!process_.waitForFinished(StartLimitMs))
            process_.kill();
        process_.waitForFinished(StartLimitMs);
    }
}

bool SimulatedProbe::start(const QByteArray& scenario, const QStringList& arguments) {
    return launch(scenario, arguments) && waitForAcceptance(StartLimitMs);
}

bool SimulatedProbe::launch(const QByteArray& scenario, const QStringList& arguments) {
    return launchSimulator(scenario, arguments) && connect();
}

bool SimulatedProbe::connect() {
    if (kind_ == ProbeKind::Serial)
        return connectSerial(endpoint_);
    // True here means that the link is watching, not that the probe was accepted. Acceptance
    // arrives later through the event loop, see waitForAcceptance().
    connectUsb(endpoint_);
    return true;
}

bool SimulatedProbe::launchSimulator(const QByteArray& scenario, const QStringList& arguments) {
    if (!folder_.isValid())
        return fail(QStringLiteral("no temporary folder"));
    if (!writeScenario(scenario))
        return false;
    QStringList line =
        kind_ == ProbeKind::Serial
            ? QStringList{QStringLiteral("--serial")}
            : QStringList{QStringLiteral("--usb"), folder_.filePath(QStringLiteral("usb"))};
    line << QStringLiteral("--scenario") << folder_.filePath(QStringLiteral("scenario.json"))
         << arguments;
    return startProcess(line);
}

bool SimulatedProbe::writeScenario(const QByteArray& scenario) {
    // The file closes when this function returns, which flushes it, so the scenario is on disk
    // before startProcess() lets the simulator read it.
    QFile file(folder_.filePath(QStringLiteral("scenario.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(scenario) != scenario.size())
        return fail(QStringLiteral("the scenario could not be written: ") + file.errorString());
    return true;
}

bool SimulatedProbe::startProcess(const QStringList& arguments) {
    process_.start(program_, arguments);
    if (!process_.waitForStarted(StartLimitMs))
        return fail(program_ + QStringLiteral(" did not start: ") + process_.errorString());
    // The first line names where the simulator listens, once it does.
    endpoint_ = QString::fromLocal8Bit(nextLine(StartLimitMs));
    // Empty stands for a time-out, an early exit or a blank line alike, so the simulator's
    // standard error is added to tell them apart.
    if (endpoint_.isEmpty())
        return fail(QStringLiteral("the simulator named no line: ") +
                    QString::fromLocal8Bit(process_.readAllStandardError()));
    return true;
}

QByteArray SimulatedProbe::nextLine(int ms) {
    QElapsedTimer waited;
    waited.start();
    // Waits in slices of 50 ms, because data can arrive without completing a line. An exit of the
    // process ends the wait early, and a full line it left in the buffer is still returned.
    while (!process_.canReadLine() && process_.state() != QProcess::NotRunning &&
           waited.elapsed() < ms)
        process_.waitForReadyRead(50);
    return process_.canReadLine() ? process_.readLine().trimmed() : QByteArray();
}

QByteArray SimulatedProbe::touch(quint32 tom) {
    // Eight hexadecimal digits in lower case, filled with zeros on the left: 0x12AB34 is sent as
    // "0012ab34".
    return touchLine(QByteArray::number(tom, 16).rightJustified(8, '0'));
}

// The simulator answers every line it reads, after it has acted on it, so the
// answer is the moment the touch is in the probe's memory.
QByteArray SimulatedProbe::touchLine(const QByteArray& line) {
    process_.write(line + '\n');
    process_.waitForBytesWritten(StartLimitMs);
    return nextLine(StartLimitMs);
}

void SimulatedProbe::endTouches() {
    process_.closeWriteChannel();
}

// The simulator writes a message before the answer that goes with it: once the
// answer is read, the message is in the pipe and one look without waiting takes it.
QByteArray SimulatedProbe::standardError() {
    process_.waitForReadyRead(0);
    return process_.readAllStandardError();
}

bool SimulatedProbe::connectSerial(const QString& portPath) {
    serial_ = std::make_unique<SerialProbeExchange>(port_, prompt_);
    if (!serial_->open(portPath))
        return fail(portPath + QStringLiteral(" could not be opened: ") + port_.errorString());
    return true;
}

void SimulatedProbe::connectUsb(const QString& socketPath) {
    std::unique_ptr<HidTransport> transport;
    {
        // The block limits the variable's scope to createHidTransport(), the one call here that
        // needs the socket path in the environment.
        EnvironmentScope bridge(UsbSimulatorVariable, socketPath.toLocal8Bit());
        transport = createHidTransport();
    }
    // The delay is read here once, so holdBackInputReports() has no effect on a link that is
    // already connected.
    if (holdBackMs_ > 0)
        transport = std::make_unique<HeldBackHidTransport>(std::move(transport), holdBackMs_);
    usb_ = std::make_unique<UsbLink>(std::move(transport), prompt_);
    // Connected before start(), so that no acceptance goes uncounted.
    QObject::connect(usb_.get(), &UsbLink::probeAccepted, [this] { ++acceptances_; });
    usbExchange_ = std::make_unique<UsbProbeExchange>(*usb_);
    usb_->start();
}

bool SimulatedProbe::waitForAcceptance(int ms) {
    // An acceptance counted earlier has to be noticed here: its signal is over, and the loop below
    // would run until the limit.
    if (kind_ == ProbeKind::Serial || acceptances_ > 0)
        return true;
    if (!usb_)
        return false;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(usb_.get(), &UsbLink::probeAccepted, &loop, &QEventLoop::quit);
    limit.start(ms);
    loop.exec();
    // Either the signal or the timer may have ended the loop; the count tells which.
    if (acceptances_ == 0)
        return fail(QStringLiteral("the USB probe was not accepted within %1 ms").arg(ms));
    return true;
}

// Needs a successful connect() first: until then the exchange behind the reference does not exist.
// The same holds for serial() and usb().
ProbeExchange& SimulatedProbe::link() {
    if (kind_ == ProbeKind::Serial)
        return *serial_;
    return *usbExchange_;
}

SerialProbeExchange& SimulatedProbe::serial() {
    return *serial_;
}

UsbLink& SimulatedProbe::usb() {
    return *usb_;
}

bool SimulatedProbe::fail(const QString& reason) {
    error_ = reason;
    return false;
}
