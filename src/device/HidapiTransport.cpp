/*
 * Reaches HID devices through hidapi with a timer and a reader thread. The timer compares the
 * attached paths with the last list and announces changes; the thread reads the open device in
 * short slices and posts reports to the mailbox, whose signal is passed on. Reads and writes share
 * the handle under deviceLock_, and closing joins the thread before the handle goes.
 */
#include "HidapiTransport.h"

#include <hidapi.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

QString deviceError(hid_device* device) {
    const wchar_t* text = hid_error(device);
    return text ? QString::fromWCharArray(text) : QString();
}

} // namespace

HidapiTransport::HidapiTransport(QObject* parent) : HidTransport(parent) {
    poll_.setInterval(PollInterval);
    connect(&poll_, &QTimer::timeout, this, &HidapiTransport::poll);
    connect(&mailbox_, &InputReportMailbox::reportArrived, this, [this](const QByteArray& data) {
        if (device_)
            emit inputReport(data);
    });
}

HidapiTransport::~HidapiTransport() {
    closeDevice();
    if (initialised_)
        hid_exit();
}

void HidapiTransport::start() {
    initialised_ = hid_init() == 0;
    known_.clear();
    // Queued, so it arrives after start() returns, and also when nothing is attached, where poll()
    // would find no difference from the empty list.
    QMetaObject::invokeMethod(
        this, [this] { emit devicesChanged(); }, Qt::QueuedConnection);
    poll_.start();
}

QList<HidDeviceInfo> HidapiTransport::devices() {
    QList<HidDeviceInfo> found;
    if (!initialised_)
        return found;
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* each = list; each; each = each->next)
        found << HidDeviceInfo{each->vendor_id, each->product_id,
                               QString::fromLocal8Bit(each->path)};
    hid_free_enumeration(list);
    return found;
}

void HidapiTransport::poll() {
    QStringList paths;
    for (const HidDeviceInfo& each : devices())
        paths << each.path;
    // Sorted, so a different enumeration order is not taken for a change.
    std::sort(paths.begin(), paths.end());
    if (paths == known_)
        return;
    known_ = paths;
    emit devicesChanged();
}

bool HidapiTransport::openDevice(const HidDeviceInfo& device, QString* error) {
    closeDevice();
    hid_device* opened =
        initialised_ ? hid_open_path(device.path.toLocal8Bit().constData()) : nullptr;
    if (!opened) {
        if (error)
            *error = deviceError(nullptr);
        return false;
    }
    device_ = opened;
    // Reset before the thread starts; left true from the last close, it would end the loop at
    // once.
    stopReading_ = false;
    reader_ = std::thread([this, opened] { readLoop(opened); });
    return true;
}

void HidapiTransport::readLoop(hid_device* device) {
    std::array<unsigned char, 64> buffer{};
    while (!stopReading_) {
        // Steps back while a writer waits; otherwise the loop could retake the lock at once and
        // keep the writer out.
        if (writersWaiting_ > 0) {
            std::this_thread::yield();
            continue;
        }
        int read = 0;
        {
            std::lock_guard<std::mutex> hold(deviceLock_);
            read = hid_read_timeout(device, buffer.data(), buffer.size(), ReadSlice);
        }
        if (read < 0)
            return; // the device is gone; the next poll notices it
        if (read == 0)
            continue;
        // The data always becomes 16 bytes: a longer report is cut, one of 10 bytes gets 6 zeros.
        QByteArray data(reinterpret_cast<const char*>(buffer.data()),
                        std::min(read, InputReportSize));
        data.append(InputReportSize - data.size(), '\0');
        // A full mailbox drops the report, as the probe's own buffers would.
        mailbox_.post(data);
    }
}

void HidapiTransport::closeDevice() {
    if (!device_)
        return;
    // The reader is joined before hid_close() because it still uses the handle, and before the
    // mailbox is cleared so that it posts nothing afterwards.
    stopReading_ = true;
    if (reader_.joinable())
        reader_.join();
    hid_close(device_);
    device_ = nullptr;
    // What the closed device sent is not the next device's.
    mailbox_.clear();
}

bool HidapiTransport::writeReport(const QByteArray& report, QString* error) {
    if (!device_) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(ENODEV));
        return false;
    }
    ++writersWaiting_;
    int written = 0;
    QString failure;
    {
        std::lock_guard<std::mutex> hold(deviceLock_);
        written = hid_write(device_, reinterpret_cast<const unsigned char*>(report.constData()),
                            size_t(report.size()));
        // The error text is fetched under the lock, before the reader's next call on the handle
        // can replace it.
        if (written < 0)
            failure = deviceError(device_);
    }
    --writersWaiting_;
    if (written >= 0)
        return true;
    if (error)
        *error = failure;
    return false;
}
