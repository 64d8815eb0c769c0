/*
 * Runs the serial probe's commands for one device operation. open() takes the device lock before
 * it touches the port, and a refused hold stays stored, which is what later makes checkVersion()
 * and exchange() return -1 without sending. Otherwise each command goes through the link functions
 * with the same wake flag, so one exchange knows from the last whether the probe must be woken.
 */
#include "SerialProbeExchange.h"

#include "ProbeCommand.h"
#include "SerialFrame.h"
#include "SerialLink.h"

#include <QSerialPort>

namespace {

// Where QSerialPort finds a port name: a bare name ("ttyUSB0") lies below /dev.
QString portLocation(const QString& portName) {
    // An empty name stays empty instead of turning into the folder "/dev/" itself.
    if (portName.isEmpty() || portName.startsWith(QLatin1Char('/')) ||
        portName.startsWith(QLatin1Char('.')))
        return portName;
    return QStringLiteral("/dev/") + portName;
}

} // namespace

SerialProbeExchange::SerialProbeExchange(QSerialPort& port, OperatorPrompt& prompt, bool showErrors)
    : port_(port), prompt_(prompt), showErrors_(showErrors) {}

bool SerialProbeExchange::open(const QString& portName) {
    close();
    beginOperation();
    lock_.retarget(portLocation(portName));
    portHold_ = lock_.hold();
    if (portHold_.refused())
        return false;
    port_.setPortName(portName);
    port_.setBaudRate(BaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    return port_.open(QIODevice::ReadWrite);
}

void SerialProbeExchange::close() {
    if (port_.isOpen()) {
        // A pseudo-terminal has no DTR line; closing must work all the same.
        if (!port_.setDataTerminalReady(false))
            port_.clearError();
        port_.close();
    }
    // Released only after the port is closed, so that no other program gets the lock while this
    // one still has the port open.
    portHold_ = {};
}

bool SerialProbeExchange::tellIfRefused() {
    portHold_.tellRefusal(prompt_);
    return portHold_.refused();
}

ProbeDeviceLock::Hold SerialProbeExchange::reserve() {
    // Nested in open()'s hold; refused as open() was.
    ProbeDeviceLock::Hold hold = lock_.hold();
    hold.tellRefusal(prompt_);
    return hold;
}

int SerialProbeExchange::checkVersion() {
    if (tellIfRefused())
        return -1;
    return CheckProbeVersion(port_, wakeFlag_, prompt_);
}

int SerialProbeExchange::exchange(quint8 code, quint32 address, quint8 length,
                                  const QByteArray& data, QByteArray* answer) {
    if (tellIfRefused())
        return -1;
    const bool dataAnswer = ProbeCommand::answerOf(code) == ProbeCommand::Answer::Data;
    // Tested before the cast to 16 bits, which would turn address 0x10000 into 0.
    if (address > 0xFFFF || (dataAnswer && length > SerialFrame::DataCapacity))
        return -1;
    SerialFrame frame;
    frame.setCommand(code, quint16(address), length);
    if (!frame.setData(data))
        return -1;
    const int result = SendSerialCommand(port_, frame, wakeFlag_, showErrors_, prompt_);
    // The answer arrives in the frame that carried the command, so it is copied out only on
    // success; otherwise `*answer` keeps its old content.
    if (result == 1 && dataAnswer && answer)
        *answer = frame.data(length);
    return result;
}
