#pragma once

#include "sim/FaultInjector.h"
#include "sim/FirmwareModel.h"

#include <QByteArray>
#include <QList>

#include <random>

// What the USB probe does with one report from the host: the 16-byte packets it
// sends back, and whether it is pulled out afterwards (a fault).
struct UsbReply {
    QList<QByteArray> packets;
    bool unplug = false;
};

// The USB probe's side of the HID link, without the link. The host writes
// 17-byte reports (report number 0 and 16 data bytes); the probe answers with
// 16-byte packets.
//
// Plugged in, the probe waits for the opening pattern and answers it with a
// random challenge; the right response gets the acceptance packet, a wrong one
// nothing. Accepted, it gathers seven reports into a 112-byte frame (the
// resynchronisation pattern starts a new frame), runs a frame whose checksum is
// right and answers "Komut OK" or the data bytes and their sum over as many
// packets as they need. The opening pattern starts the handshake again at any
// time.
class UsbProtocol {
public:
    static constexpr int ReportSize = 17;
    static constexpr int PacketSize = 16;
    static constexpr int FrameSize = 112;
    static constexpr int DataAreaSize = 105;

    UsbProtocol(FirmwareModel& model, const SimFaults& faults, quint32 seed);

    // A host connected: the handshake starts from the beginning.
    void plugIn();
    UsbReply receive(const QByteArray& report);
    bool accepted() const { return state_ == State::Accepted; }

    // The handshake's response to a challenge.
    static QByteArray response(const QByteArray& challenge);

private:
    enum class State { WaitingForOpening, WaitingForResponse, Accepted };

    UsbReply challenge();
    UsbReply checkResponse(const QByteArray& response);
    UsbReply runFrame();
    QList<QByteArray> answerPackets(const ProbeAnswer& answer);
    QByteArray randomBytes(int count);

    FirmwareModel& model_;
    FaultInjector faults_;
    std::mt19937 random_;
    State state_ = State::WaitingForOpening;
    QByteArray expectedResponse_;
    QByteArray frame_;
};
