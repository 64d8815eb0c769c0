#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// One HID device as the transport lists it.
struct HidDeviceInfo {
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString path; // how the transport opens it again
};

// The machine's HID devices as the USB link sees them: the list of attached
// devices, a notification when that list changes, and one opened device to write
// output reports to and to receive input reports from.
//
// Both signals arrive on the thread the transport lives on (the user-interface
// thread) through its event loop, never from inside a call into the transport:
// the link waits for answers by letting events run, and a report or an unplug
// must reach it there.
class HidTransport : public QObject {
    Q_OBJECT
public:
    // Every report the program writes: report number 0 and 16 data bytes.
    static constexpr int OutputReportSize = 17;
    // The data bytes of one input report (the report number is not kept).
    static constexpr int InputReportSize = 16;

    using QObject::QObject;

    // Begins watching for devices; the first devicesChanged follows, so the
    // watcher learns the devices already attached.
    virtual void start() = 0;
    virtual QList<HidDeviceInfo> devices() = 0;

    // Opens `device` for reports; the previously opened one is closed first.
    // False (with the reason in `error`) when it cannot be opened.
    virtual bool openDevice(const HidDeviceInfo& device, QString* error) = 0;
    virtual void closeDevice() = 0;
    virtual bool isOpen() const = 0;

    // Writes one output report of OutputReportSize bytes to the opened device.
    // False with the system's text of the failure in `error`.
    virtual bool writeReport(const QByteArray& report, QString* error) = 0;

signals:
    void devicesChanged();
    // The InputReportSize data bytes of one input report of the opened device.
    void inputReport(const QByteArray& data);
};
