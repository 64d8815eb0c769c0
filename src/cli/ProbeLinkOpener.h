#pragma once

#include "VerbArguments.h"
#include "device/ProbeDeviceLock.h"

#include <QSerialPort>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class OperatorPrompt;
class ProbeExchange;
class SerialProbeExchange;
class UsbLink;
class UsbProbeExchange;

// The probe link of one command run: --usb (the default) reaches the USB probe
// through the machine's HID devices, or the probe simulator's socket when
// VARDELON_USB_SIM names one; --serial PORT reaches the serial probe in its
// cradle on that device path. The serial port is opened here and closed (DTR
// lowered) when the object goes. The probe is this process's for the whole
// run: a run that finds it taken by another program (the desktop program's
// status poll, another scheduled run) exchanges nothing and says so.
class ProbeLinkOpener {
public:
    // How long the USB probe may take to appear and pass the handshake.
    static constexpr int UsbAcceptLimitMs = 5000;

    // "--usb" and "--serial PORT", for the verbs that reach the probe.
    static QList<QCommandLineOption> options();
    // The serial port the options name, the last of them deciding; empty: USB.
    static QString serialPort(const VerbArguments& arguments);
    // What is said when --serial ends the command line.
    static QString missingPort();
    // The refusal of download's and clear's command lines: the port missing, or
    // an unknown option or word with the options `verb` takes; nothing for a
    // flag given a value, which every verb refuses alike.
    static std::optional<QString> refusal(const QString& verb, const QString& verbOptions,
                                          const ArgumentProblem& problem);

    // `serialPort` empty: USB.
    ProbeLinkOpener(const QString& serialPort, OperatorPrompt& prompt);
    ~ProbeLinkOpener();
    ProbeLinkOpener(const ProbeLinkOpener&) = delete;
    ProbeLinkOpener& operator=(const ProbeLinkOpener&) = delete;

    // Null when no USB probe was accepted or another program has the probe (the
    // operator has been told). A serial port that could not be opened is told
    // by the first exchange.
    ProbeExchange* exchange();
    SerialProbeExchange* serial() { return serial_.get(); }

private:
    void waitForUsbProbe();

    OperatorPrompt& prompt_;
    QSerialPort port_;
    std::unique_ptr<SerialProbeExchange> serial_;
    std::unique_ptr<UsbLink> usb_;
    std::unique_ptr<UsbProbeExchange> usbExchange_;
    // Taken as the handshake accepted the probe, so no other program comes in
    // between; goes before the link whose lock it holds.
    ProbeDeviceLock::Hold usbHold_;
    QString usbRefusal_;
};
