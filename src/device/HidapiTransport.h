#pragma once

#include "HidTransport.h"
#include "InputReportMailbox.h"

#include <QStringList>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

struct hid_device_;

// The machine's HID devices through hidapi (hidraw). Device changes are noticed
// by enumerating every PollInterval ms; the opened device is read by a thread of
// its own, which hands the input reports to this object's thread through a
// bounded mailbox. Where hidapi finds no device (no /dev/hidraw*), the list is
// simply empty.
class HidapiTransport : public HidTransport {
    Q_OBJECT
public:
    static constexpr int PollInterval = 1000;
    // How long the reader waits for a report before it lets a writer in.
    static constexpr int ReadSlice = 10;

    explicit HidapiTransport(QObject* parent = nullptr);
    ~HidapiTransport() override;

    void start() override;
    QList<HidDeviceInfo> devices() override;
    bool openDevice(const HidDeviceInfo& device, QString* error) override;
    void closeDevice() override;
    bool isOpen() const override { return device_ != nullptr; }
    bool writeReport(const QByteArray& report, QString* error) override;

private:
    void poll();
    void readLoop(hid_device_* device);

    bool initialised_ = false;
    QStringList known_; // what the last poll found, to notice a change
    QTimer poll_;
    hid_device_* device_ = nullptr;
    std::thread reader_;
    std::atomic<bool> stopReading_{false};
    std::atomic<int> writersWaiting_{0};
    InputReportMailbox mailbox_;
    // hidapi keeps a device's last error in the device: reading and writing
    // must not touch it at the same time.
    std::mutex deviceLock_;
};
