#include "SerialProbeExchange.h"

#include "ProbeCommand.h"
#include "SerialFrame.h"
#include "SerialLink.h"

#include <QSerialPort>

SerialProbeExchange::SerialProbeExchange(QSerialPort& port, OperatorPrompt& prompt, bool showErrors)
    : port_(port), prompt_(prompt), showErrors_(showErrors) {}

bool SerialProbeExchange::open(const QString& portName) {
    if (port_.isOpen())
        port_.close();
    beginOperation();
    port_.setPortName(portName);
    port_.setBaudRate(BaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    return port_.open(QIODevice::ReadWrite);
}

void SerialProbeExchange::close() {
    if (!port_.isOpen())
        return;
    // A pseudo-terminal has no DTR line; closing must work all the same.
    if (!port_.setDataTerminalReady(false))
        port_.clearError();
    port_.close();
}

int SerialProbeExchange::checkVersion() {
    return CheckProbeVersion(port_, wakeFlag_, prompt_);
}

int SerialProbeExchange::exchange(quint8 code, quint32 address, quint8 length,
                                  const QByteArray& data, QByteArray* answer) {
    const bool dataAnswer = ProbeCommand::answerOf(code) == ProbeCommand::Answer::Data;
    if (address > 0xFFFF || (dataAnswer && length > SerialFrame::DataCapacity))
        return -1;
    SerialFrame frame;
    frame.setCommand(code, quint16(address), length);
    if (!frame.setData(data))
        return -1;
    const int result = SendSerialCommand(port_, frame, wakeFlag_, showErrors_, prompt_);
    if (result == 1 && dataAnswer && answer)
        *answer = frame.data(length);
    return result;
}
