#pragma once

#include "HidTransport.h"
#include "ProbeDeviceLock.h"
#include "UsbAnswerAssembler.h"
#include "UsbFrame.h"
#include "UsbPacketQueue.h"

#include <QTimer>
#include <memory>

class OperatorPrompt;

// The link to the USB probe. It watches the HID devices, takes the probe by its
// vendor and product identifiers, runs the handshake that makes it answer
// commands, queues the packets it sends, and carries one command exchange at a
// time. It lives on the user-interface thread; its waits let events run, so
// reports keep arriving and the windows stay alive while it waits.
//
// The probe is one process's at a time (ProbeDeviceLock): the handshake and
// every exchange hold its lock, and an operation or the status poll holds it
// across all of its exchanges (holdProbe, reserveProbe). While another program
// has it, the handshake is tried again every HandshakeRetry ms and an exchange
// is refused.
class UsbLink : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 ProbeVendorId = 0x05D9;
    static constexpr quint16 ProbeProductId = 0x003F;
    static constexpr int HandshakeDelay = 10;   // from finding the probe to the handshake
    static constexpr int HandshakeLimit = 1000; // for each packet of the handshake
    static constexpr int HandshakeRetry = 1000; // while another program has the probe
    static constexpr int ExchangeLimit = 2000;  // for each answer of a command
    static constexpr int Attempts = 3;

    UsbLink(std::unique_ptr<HidTransport> transport, OperatorPrompt& prompt,
            QObject* parent = nullptr);
    ~UsbLink() override;

    // Begins watching the devices; the first device change follows.
    void start();

    // Sends `frame` (code, address and length set; data for the write commands)
    // and waits for the answer, in up to three attempts with the resynchronisation
    // report before the second and the third. Returns 1 when answered (a data
    // answer of n bytes in frame bytes 6 to 6+n-1, its checksum after them), -1
    // when there is no probe or writing the frame failed, -2 when the
    // resynchronisation could not be written or three attempts failed. Wrong
    // answers and time-outs only use up attempts. With `showErrors` the third
    // failure is told to the operator; a failed write always is. -1 without
    // sending, too, when another program has the probe (told to the operator)
    // or when another exchange or the handshake is waiting.
    int SendUsbCommand(UsbFrame& frame, bool showErrors);

    // Keeps the probe to this process while the hold lives. Refused when
    // another program has it; no hold at all (state None) without a probe, or
    // while an operation still holds the lock of a probe pulled out since.
    ProbeDeviceLock::Hold holdProbe();
    // The same, telling the operator when the probe is refused.
    ProbeDeviceLock::Hold reserveProbe();

    bool hasProbe() const { return hasProbe_; }
    const QList<HidDeviceInfo>& deviceList() const { return devices_; }
    HidTransport& transport() { return *transport_; }
    UsbPacketQueue& packets() { return packets_; }

public slots:
    // Run on every plug and unplug: forgets the probe, takes the devices anew and
    // starts the handshake when the probe is among them.
    void HidCtlDeviceChange();
    // The handshake: opening report, challenge and response, acceptance text.
    // Any failure is silent; the probe stays unaccepted until plugged in again.
    void UsbStartTimer();

signals:
    // No probe among the devices (or it could not be opened).
    void probeMissing();
    // The probe passed the handshake; UsbConnected is set. The handshake still
    // holds the probe's lock while this is emitted.
    void probeAccepted();
    // The handshake found the probe taken by another program (`reason`, Turkish)
    // and will try again.
    void probeRefused(const QString& reason);

private:
    void releaseDevices();
    bool takeProbe(const HidDeviceInfo& device);
    void packetArrived(const QByteArray& data);
    bool waitForPacket(unsigned generation);
    bool writePacket(const quint8* data);
    bool writeFrame(const UsbFrame& frame);
    UsbAnswerAssembler::State receive(UsbFrame& frame, QTimer& limit, unsigned generation);
    int runAttempts(UsbFrame& frame, bool showErrors);
    void showSystemError(const QString& text);

    std::unique_ptr<HidTransport> transport_;
    OperatorPrompt& prompt_;
    QList<HidDeviceInfo> devices_;
    bool hasProbe_ = false;
    QString probePath_; // canonical
    ProbeDeviceLock lock_;
    // Counts device changes, so a wait notices that its probe went away.
    unsigned generation_ = 0;
    bool exchanging_ = false;
    bool handshaking_ = false;
    UsbPacketQueue packets_;
    QTimer UsbStart;
    QTimer Tmr;
};
