#pragma once

#include "HidTransport.h"

#include <QTimer>
#include <memory>

class QSocketNotifier;

// The bridge to the probe simulator: a SOCK_SEQPACKET Unix socket at a path.
// While connected, one device with the probe's vendor and product identifiers is
// attached; connecting is plugging it in, the peer closing the connection is
// unplugging it. Each message to the peer is one 17-byte output report, each
// message from it the 16 data bytes of one input report. While not connected the
// path is tried again every ReconnectInterval ms, so the simulator may start
// later or plug the probe in again.
class SocketHidTransport : public HidTransport {
    Q_OBJECT
public:
    static constexpr int ReconnectInterval = 500;
    // How long a write waits for room in the peer's queue.
    static constexpr int WriteWait = 1000;
    // Messages read when the socket wakes the event loop; the rest wait for the
    // next wake-up. A command's longest answer (seven packets) fits, and a peer
    // that keeps sending cannot keep the thread from its timers.
    static constexpr int ReadsPerWakeUp = 16;
    static constexpr quint16 VendorId = 0x05D9;
    static constexpr quint16 ProductId = 0x003F;

    explicit SocketHidTransport(const QString& socketPath, QObject* parent = nullptr);
    ~SocketHidTransport() override;

    void start() override;
    QList<HidDeviceInfo> devices() override;
    bool openDevice(const HidDeviceInfo& device, QString* error) override;
    void closeDevice() override;
    bool isOpen() const override { return open_; }
    bool writeReport(const QByteArray& report, QString* error) override;

    bool isConnected() const { return fd_ >= 0; }

private:
    void tryConnect();
    void readMessages();
    void disconnectPeer();
    void announceChange();

    QString path_;
    int fd_ = -1;
    bool open_ = false;
    QTimer reconnect_;
    std::unique_ptr<QSocketNotifier> notifier_;
};
