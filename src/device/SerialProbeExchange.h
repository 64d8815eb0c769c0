#pragma once

#include "ProbeExchange.h"

#include <QString>

class OperatorPrompt;
class QSerialPort;

// The device operations' exchange over the serial link, on a port it is given
// (the program's one serial port). An operation runs as:
//
//     SerialProbeExchange link(port, prompt);
//     link.open(AppConfig.ComPort);   // also begins the operation
//     ... ReadProbeStatus(link) ... (and CheckProbeVersion where it is asked for)
//     link.close();
//
// Between open() and close() the probe is this process's (ProbeDeviceLock on
// the port's canonical path, so every name of the port meets at one lock);
// while another program has it, open() leaves the port closed and the
// exchanges refuse with "Vardelon başka bir program tarafından kullanılıyor.".
// The port itself is opened exclusively (QSerialPort sets TIOCEXCL).
//
// The exchange owns the operation's wake flag: open() and beginOperation() set it
// to 1, so the first exchange of an operation wakes the probe; the exchanges
// clear and set it as the link requires. An operation that pauses between
// exchanges (so the probe may fall asleep) calls beginOperation() again.
class SerialProbeExchange : public ProbeExchange {
public:
    static constexpr qint32 BaudRate = 19200;

    // `showErrors`: whether a failed exchange tells the operator so (the port scan
    // passes false).
    SerialProbeExchange(QSerialPort& port, OperatorPrompt& prompt, bool showErrors = true);

    // Closes the port when open, then opens `portName` (a device path such as
    // "/dev/ttyS0", also a symbolic link to one) at 19200 baud, 8 data bits, no
    // parity, 1 stop bit, no flow control, and begins an operation. False when it
    // could not be opened: the next exchange then tells the operator that the
    // port is unusable (or that another program has the probe) and returns -1.
    bool open(const QString& portName);
    // Lowers DTR (where the port has one), closes the port and lets the probe go.
    void close();
    // The hold open() took of the probe: refused when another program has it.
    const ProbeDeviceLock::Hold& portHold() const { return portHold_; }
    void beginOperation() { wakeFlag_ = 1; }

    // CheckProbeVersion on this link: 1, the exchange's failure, or -50.
    int checkVersion();

    quint8& wakeFlag() { return wakeFlag_; }
    QSerialPort& port() { return port_; }

    ProbeKind kind() const override { return ProbeKind::Serial; }
    // -1 without sending when `address` does not fit the frame's 16 bits, `data`
    // does not fit its 32 data bytes, or a data answer of `length` bytes could not.
    int exchange(quint8 code, quint32 address, quint8 length, const QByteArray& data,
                 QByteArray* answer) override;
    ProbeDeviceLock::Hold reserve() override;

private:
    // Tells the operator when open() found the probe taken; true then.
    bool tellIfRefused();

    QSerialPort& port_;
    OperatorPrompt& prompt_;
    bool showErrors_;
    quint8 wakeFlag_ = 1;
    ProbeDeviceLock lock_;
    ProbeDeviceLock::Hold portHold_;
};
