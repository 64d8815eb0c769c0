#pragma once

#include "device/ProbeExchange.h"

#include <QDialog>
#include <QPointer>
#include <QSerialPort>

#include <functional>
#include <memory>

class OperatorPrompt;
class UsbLink;

// What every modal window that talks to the probe shares: it is centred on the
// main window; its operation runs on the link of one run (the USB probe, or the
// serial probe on the configured port through the program's serial port); and
// while the operation runs the window cannot be closed, since the probe is in
// the middle of an exchange.
class ProbeDialog : public QDialog {
    Q_OBJECT
public:
    ~ProbeDialog() override;

    bool isRunning() const { return running_; }
    // The window whose operation runs now, or nullptr. The windows are modal, so
    // one operation runs at a time.
    static ProbeDialog* runningWindow();

    // The port of the serial probe: the main window's, which its workspace
    // hands out. A window without one (a test of the window alone) opens a port
    // of its own for each run.
    void setSerialPort(QSerialPort* port) { serialPort_ = port; }

    void done(int result) override;

signals:
    // The operation of runOperation() has ended, however it ended.
    void operationEnded();

protected:
    explicit ProbeDialog(QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // How the window speaks to the operator: message boxes over the window.
    virtual OperatorPrompt& prompt();
    // Runs `work` as the window's operation (no closing meanwhile); an error it
    // raises is shown in the standard error box.
    void runOperation(const std::function<void()>& work);
    // The link of one run: the USB probe (setUsbLink) or the serial probe on the
    // configured port; the serial port is opened first and closed on every way out.
    void withLink(const std::function<void(ProbeExchange&)>& work);
    // runOperation() over withLink().
    void runOnLink(const std::function<void(ProbeExchange&)>& work);
    void setUsbLink(UsbLink* usb) { usb_ = usb; }
    bool usesUsb() const { return usb_ != nullptr; }
    // The program's serial port, or nullptr for a window tested alone.
    QSerialPort* serialPort() const { return serialPort_; }

    virtual void FormShow() {}

private:
    bool running_ = false;
    std::unique_ptr<OperatorPrompt> boxes_;
    UsbLink* usb_ = nullptr;
    QPointer<QSerialPort> serialPort_;
};
