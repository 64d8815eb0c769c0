#include "UsbLink.h"

#include "LinkEvents.h"
#include "UsbState.h"
#include "core/AppInfo.h"
#include "core/FlagScope.h"
#include "core/OperatorPrompt.h"
#include "device/FirmwareConstants.h"

#include <cstring>

UsbLink::UsbLink(std::unique_ptr<HidTransport> transport, OperatorPrompt& prompt, QObject* parent)
    : QObject(parent), transport_(std::move(transport)), prompt_(prompt) {
    UsbStart.setSingleShot(true);
    UsbStart.setInterval(HandshakeDelay);
    connect(&UsbStart, &QTimer::timeout, this, &UsbLink::UsbStartTimer);
    Tmr.setSingleShot(true);
    Tmr.setInterval(HandshakeLimit);
    // A coarse timer may fire 5 % early; the limits are meant as given.
    Tmr.setTimerType(Qt::PreciseTimer);
    connect(transport_.get(), &HidTransport::devicesChanged, this, &UsbLink::HidCtlDeviceChange);
    connect(transport_.get(), &HidTransport::inputReport, this, &UsbLink::packetArrived);
}

UsbLink::~UsbLink() {
    releaseDevices();
}

void UsbLink::start() {
    transport_->start();
}

void UsbLink::HidCtlDeviceChange() {
    UsbConnected = false;
    releaseDevices();
    devices_ = transport_->devices();
    for (const HidDeviceInfo& device : std::as_const(devices_)) {
        if (device.vendorId == ProbeVendorId && device.productId == ProbeProductId &&
            takeProbe(device)) {
            UsbStart.start(HandshakeDelay);
            return;
        }
    }
    emit probeMissing();
}

void UsbLink::releaseDevices() {
    ++generation_;
    UsbStart.stop();
    transport_->closeDevice();
    hasProbe_ = false;
    devices_.clear();
}

bool UsbLink::takeProbe(const HidDeviceInfo& device) {
    QString error;
    if (!transport_->openDevice(device, &error)) {
        // Without it the probe cannot be reached; the operator learns why
        // (a device file without access rights, typically).
        showSystemError(error);
        return false;
    }
    hasProbe_ = true;
    // An operation that still holds the lock of the probe it began with keeps
    // it; its exchanges are refused a probe the lock does not name.
    lock_.retarget(device.path);
    probePath_ = ProbeDeviceLock::canonicalDevicePath(device.path);
    return true;
}

ProbeDeviceLock::Hold UsbLink::holdProbe() {
    if (!hasProbe_ || lock_.devicePath() != probePath_)
        return {};
    return lock_.hold();
}

ProbeDeviceLock::Hold UsbLink::reserveProbe() {
    ProbeDeviceLock::Hold hold = holdProbe();
    hold.tellRefusal(prompt_);
    return hold;
}

void UsbLink::packetArrived(const QByteArray& data) {
    if (hasProbe_)
        packets_.append(data);
}

void UsbLink::UsbStartTimer() {
    UsbStart.stop();
    if (exchanging_ || handshaking_) {
        // A device change arrived while a wait let events run: the handshake
        // comes after that wait, not inside it.
        UsbStart.start(HandshakeDelay);
        return;
    }
    if (!hasProbe_)
        return;
    // The opening report would break into another program's exchange (or into
    // an operation of ours that still holds the probe it began with).
    const ProbeDeviceLock::Hold hold = holdProbe();
    if (hold.state() != ProbeDeviceLock::State::Held) {
        UsbStart.start(HandshakeRetry);
        if (hold.refused())
            emit probeRefused(hold.refusalText());
        return;
    }
    const FlagScope handshake(handshaking_);
    const unsigned generation = generation_;
    packets_.clear();
    writePacket(Firmware::UsbOpen.data()); // a failure is told; the wait decides
    if (!waitForPacket(generation))
        return;
    const _USBConstPaket challenge = packets_.takeFirst();
    _USBConstPaket response{};
    for (std::size_t index = 0; index < response.size(); ++index)
        response[index] =
            quint8((challenge[index] + Firmware::UsbA) ^ (challenge[7] + Firmware::UsbB));
    writePacket(response.data());
    if (!waitForPacket(generation))
        return;
    const _USBConstPaket answer = packets_.takeFirst();
    if (std::memcmp(answer.data(), Firmware::UsbAccept.data(), Firmware::UsbAccept.size()) != 0)
        return;
    UsbConnected = true;
    emit probeAccepted();
}

bool UsbLink::waitForPacket(unsigned generation) {
    Tmr.start();
    while (Tmr.isActive() && packets_.isEmpty() && generation == generation_)
        LinkEvents::waitForMore();
    Tmr.stop();
    return generation == generation_ && !packets_.isEmpty();
}

bool UsbLink::writePacket(const quint8* data) {
    QByteArray report(HidTransport::OutputReportSize, '\0');
    std::memcpy(report.data() + 1, data, UsbFrame::ReportDataSize);
    QString error;
    if (transport_->writeReport(report, &error))
        return true;
    showSystemError(error);
    return false;
}

bool UsbLink::writeFrame(const UsbFrame& frame) {
    for (int index = 0; index < UsbFrame::ReportCount; ++index) {
        if (!hasProbe_ || !writePacket(frame.bytes.data() + index * UsbFrame::ReportDataSize))
            return false;
    }
    return true;
}

void UsbLink::showSystemError(const QString& text) {
    prompt_.message(text, ApplicationTitle(), PromptIcon::Information);
}

int UsbLink::SendUsbCommand(UsbFrame& frame, bool showErrors) {
    // Started from an event that another exchange's wait let run, it would mix
    // its reports with that exchange's and take its answers.
    if (exchanging_ || handshaking_)
        return -1;
    // Without a probe (or with one its lock does not name) nothing is sent.
    const ProbeDeviceLock::Hold hold = reserveProbe();
    if (hold.state() != ProbeDeviceLock::State::Held)
        return -1;
    const FlagScope exchange(exchanging_);
    const BusyScope busy(prompt_);
    LinkEvents::letRun();
    LinkEvents::letRun();
    return runAttempts(frame, showErrors);
}

int UsbLink::runAttempts(UsbFrame& frame, bool showErrors) {
    // A data answer lands in the frame; a later attempt sends what the caller
    // gave, not what a wrong answer left there.
    const UsbFrame sent = frame;
    QTimer limit;
    limit.setSingleShot(true);
    limit.setInterval(ExchangeLimit);
    limit.setTimerType(Qt::PreciseTimer);
    // A device change during the run (the probe pulled out, or pulled out and put
    // back, which needs a new handshake) ends it at once, as a missing probe does:
    // no later attempt can reach the probe the exchange began with, and the
    // panel has already been told that the probe is gone.
    const unsigned generation = generation_;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        if (attempt > 1) {
            if (!hasProbe_ || !writePacket(Firmware::UsbResync.data()))
                return -2;
        }
        frame = sent;
        frame.storeChecksum();
        packets_.clear();
        if (!hasProbe_ || !writeFrame(frame))
            return -1;
        if (receive(frame, limit, generation) == UsbAnswerAssembler::State::Complete) {
            LinkEvents::letRun();
            return 1;
        }
        if (generation != generation_)
            return -2;
    }
    if (showErrors) {
        prompt_.message(QStringLiteral("Vardelon ile Bağlantı Sağlanamadı!..\n"
                                       "Lütfen Vardelon'i Usb portundan çıkarıp takarak tekrar "
                                       "deneyiniz:\n"),
                        QStringLiteral("Haberleşme Hatası"), PromptIcon::Error);
    }
    return -2;
}

UsbAnswerAssembler::State UsbLink::receive(UsbFrame& frame, QTimer& limit, unsigned generation) {
    const ProbeCommand::Answer kind = ProbeCommand::answerOf(frame.code());
    const int length = frame.length();
    limit.start();
    for (;;) {
        const UsbAnswerAssembler::State state =
            UsbAnswerAssembler::take(packets_, kind, length, frame);
        if (state != UsbAnswerAssembler::State::Waiting)
            return state;
        if (!limit.isActive() || generation != generation_)
            return UsbAnswerAssembler::State::Wrong; // time-out, or the probe is gone
        LinkEvents::waitForMore();
    }
}
