#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class OperatorPrompt;
class QSerialPort;

struct ProbePortScanResult {
    QStringList tried;           // the ports tried, in order
    std::optional<QString> port; // the port whose probe answered
    bool saved = false;          // the configuration file was written with it

    bool succeeded() const { return port.has_value(); }
};

// Finds the serial port to which the probe's cradle is connected: the machine's
// ports (EnumComPorts) are tried in order, each opened and asked for the status
// block without telling the operator of the silence of the others. The first
// port that answers is named to the operator, kept as the port's name and stored
// as AppConfig.ComPort in the configuration file.
//
// A port that cannot be opened is one that does not answer, and the scan goes on
// with the next. When none answers, the port gets back the name it had and the
// configuration stays as it was.
class ProbePortScan {
public:
    // Told before each port is tried: the ports listed and the place of the one
    // tried now (from 0).
    using Observer = std::function<void(const QStringList& ports, int index)>;

    // `port`: the program's serial port; the scan renames it.
    ProbePortScan(QSerialPort& port, OperatorPrompt& prompt, Observer observer = {});

    ProbePortScanResult run();

private:
    bool answers(const QString& portName);
    void tellNotFound() const;
    void tellFound(const QString& portName) const;

    QSerialPort& port_;
    OperatorPrompt& prompt_;
    Observer observer_;
};
