#pragma once

#include "device/ProbeExchange.h"

#include <QByteArray>
#include <QProcess>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class OperatorPrompt;
class SerialProbeExchange;
class UsbLink;
class UsbProbeExchange;

// The probe simulator (vardelon-probe-sim) as a child process, with the
// program's own link to it: the serial probe on the pseudo-terminal it opens,
// reached through SerialProbeExchange; the USB probe behind its socket, reached
// through the socket bridge (VARDELON_USB_SIM), UsbLink and UsbProbeExchange.
// The device operations then run over link() exactly as the windows run them.
class SimulatedProbe {
public:
    // How long the simulator may take to open its line, and the USB probe to be
    // accepted; both take milliseconds when all is well.
    static constexpr int StartLimitMs = 5000;

    // `program`: the simulator's executable.
    SimulatedProbe(ProbeKind kind, OperatorPrompt& prompt, const QString& program);
    ~SimulatedProbe();
    SimulatedProbe(const SimulatedProbe&) = delete;
    SimulatedProbe& operator=(const SimulatedProbe&) = delete;

    // Writes `scenario` (the simulator's JSON) to a file, starts the simulator
    // with it and `arguments`, and connects: the serial port opened (the wake
    // flag set), the USB link watching the socket. False, with the reason in
    // error(), when the simulator or the port did not come up.
    bool launch(const QByteArray& scenario, const QStringList& arguments = {});
    // Only the simulator, for a client of its own at endpoint(): the serial
    // probe's pseudo-terminal or the USB probe's socket.
    bool launchSimulator(const QByteArray& scenario, const QStringList& arguments = {});
    QString endpoint() const { return endpoint_; }
    // The program's own link to the simulator that launchSimulator() started, as
    // launch() makes it; for a look at the probe after another client is done.
    bool connect();
    // launch(), and for the USB probe waitForAcceptance(StartLimitMs).
    bool start(const QByteArray& scenario = "{}", const QStringList& arguments = {});
    // Lets events run until the USB link accepted the probe or `ms` passed;
    // whether it was accepted. Always true for the serial probe.
    bool waitForAcceptance(int ms);
    // USB: before launch(), makes the link find the probe's packets only `ms`
    // after the first of them arrived, all together (see HeldBackHidTransport).
    void holdBackInputReports(int ms) { holdBackMs_ = ms; }

    // The operator touches a TOM with the probe: the simulator, launched with
    // --touch-input, gets the value as a line on its standard input. Returns its
    // answer once it has taken the touch ("TOM <TOMID> <pointer>", or "DOLU
    // <TOMID>" when the buffer is full), so the next exchange sees it; empty when
    // no answer came within StartLimitMs.
    QByteArray touch(quint32 tom);
    // Any line as touch input, and the simulator's answer to it.
    QByteArray touchLine(const QByteArray& line);
    // Ends the touch input (its standard input).
    void endTouches();
    // What the simulator wrote to its standard error so far and was not taken yet.
    QByteArray standardError();

    ProbeKind kind() const { return kind_; }
    ProbeExchange& link();
    // The serial link's own operations (version check, port state); serial only.
    SerialProbeExchange& serial();
    // The USB link itself; USB only.
    UsbLink& usb();
    int acceptances() const { return acceptances_; }
    QString error() const { return error_; }

private:
    bool writeScenario(const QByteArray& scenario);
    bool startProcess(const QStringList& arguments);
    // The next line of the simulator's standard output; empty after `ms` without one.
    QByteArray nextLine(int ms);
    bool connectSerial(const QString& portPath);
    void connectUsb(const QString& socketPath);
    bool fail(const QString& reason);

    ProbeKind kind_;
    OperatorPrompt& prompt_;
    QString program_;
    QTemporaryDir folder_;
    QProcess process_;
    QSerialPort port_;
    std::unique_ptr<SerialProbeExchange> serial_;
    std::unique_ptr<UsbLink> usb_;
    std::unique_ptr<UsbProbeExchange> usbExchange_;
    int acceptances_ = 0;
    int holdBackMs_ = 0;
    QString endpoint_;
    QString error_;
};
