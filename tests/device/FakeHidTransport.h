#pragma once

#include "device/HidTransport.h"

#include <QTimer>
#include <functional>
#include <optional>

// A HID transport the test plugs devices into. What the link writes is kept in
// `written` and handed to `onWrite` (a scripted probe answers there); what a
// device sends arrives through the event loop, as from a real controller.
class FakeHidTransport : public HidTransport {
public:
    void start() override {
        started = true;
        announceChange();
    }
    QList<HidDeviceInfo> devices() override { return attached; }
    bool openDevice(const HidDeviceInfo& device, QString* error) override {
        if (!openError.isEmpty()) {
            *error = openError;
            return false;
        }
        opened = device;
        return true;
    }
    void closeDevice() override { opened.reset(); }
    bool isOpen() const override { return opened.has_value(); }
    bool writeReport(const QByteArray& report, QString* error) override {
        if (!opened || failWrites) {
            *error = writeError;
            return false;
        }
        written << report;
        if (onWrite)
            onWrite(report);
        return true;
    }

    void plug(const HidDeviceInfo& device) {
        attached << device;
        announceChange();
    }
    void unplugAll() {
        attached.clear();
        opened.reset();
        announceChange();
    }
    // One input report of the opened device, delivered when events run next.
    void send(const QByteArray& data) {
        QTimer::singleShot(0, this, [this, data] {
            if (opened)
                emit inputReport(data);
        });
    }

    QList<HidDeviceInfo> attached;
    std::optional<HidDeviceInfo> opened;
    QList<QByteArray> written;
    std::function<void(const QByteArray&)> onWrite;
    bool started = false;
    bool failWrites = false;
    QString writeError = QStringLiteral("Input/output error");
    QString openError;

private:
    void announceChange() {
        QTimer::singleShot(0, this, [this] { emit devicesChanged(); });
    }
};
