#pragma once

#include "device/ProbeExchange.h"

#include <QDialog>
#include <QPointer>
#include <QSerialPort>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class OperatorPrompt;

// The layout shared by the probe's download and clearing windows: a title, three
// lines of explanation, "Devam", a progress bar and the progress text. The window
// is 280 pixels high while idle and grows to 340 once the records are being
// read. While an operation runs the window cannot be closed: the records are
// half-way between the probe, the backup file and the database.
class ProbeOperationWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int IdleHeight = 280;
    static constexpr int WorkingHeight = 340;
    static constexpr int WindowWidth = 560;

    ~ProbeOperationWindow() override;

    QPushButton* devamButton() const { return BtnDevam; }
    QProgressBar* progressBar() const { return PBar; }
    QLabel* progressLabel() const { return LbSayi; }
    bool isRunning() const { return running_; }
    // The window whose operation runs now, or nullptr. The windows are modal, so
    // one operation runs at a time.
    static ProbeOperationWindow* runningWindow();

    // The port of the serial probe: the main window's, which its workspace
    // hands out. A window without one (a test of the window alone) opens a port
    // of its own for each run.
    void setSerialPort(QSerialPort* port) { serialPort_ = port; }

    // The operation of "Devam".
    virtual void BtnDevamClick() = 0;

    void done(int result) override;

signals:
    // The operation of runOperation() has ended, however it ended.
    void operationEnded();

protected:
    // `lines`: the title, then the three lines of explanation.
    ProbeOperationWindow(const QStringList& lines, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The prompt that shows the operation's progress in the bar and the label,
    // and grows the window when the first record is counted.
    OperatorPrompt& prompt();
    // Runs `work` as the window's operation (no closing meanwhile); an error it
    // raises is shown in the standard error box. With a serial link the port is
    // opened first and closed (DTR lowered) on every way out.
    void runOperation(const std::function<void()>& work);
    // The link of one run: the USB probe (`usb` set) or the serial probe on the
    // configured port, through the window's serial port.
    void withLink(const std::function<void(ProbeExchange&)>& work);
    void setUsbLink(class UsbLink* usb) { usb_ = usb; }
    // Space for the lines a window adds below the texts.
    void addRow(QWidget* widget);

    virtual void FormShow();

private:
    class Prompt;

    QWidget* Panel1;
    QPushButton* BtnDevam;
    QProgressBar* PBar;
    QLabel* LbSayi;
    bool running_ = false;
    std::unique_ptr<Prompt> prompt_;
    class UsbLink* usb_ = nullptr;
    QPointer<QSerialPort> serialPort_;
};
