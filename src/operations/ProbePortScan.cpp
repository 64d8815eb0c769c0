#include "ProbePortScan.h"

#include "core/AppConfig.h"
#include "core/OperatorPrompt.h"
#include "device/PortList.h"
#include "device/ProbeOperations.h"
#include "device/SerialProbeExchange.h"

#include <QSerialPort>

ProbePortScan::ProbePortScan(QSerialPort& port, OperatorPrompt& prompt, Observer observer)
    : port_(port), prompt_(prompt), observer_(std::move(observer)) {}

ProbePortScanResult ProbePortScan::run() {
    ProbePortScanResult result;
    const QString previous = port_.portName();
    QStringList ports;
    EnumComPorts(ports);
    port_.close();
    for (int index = 0; index < ports.size() && !result.port; ++index) {
        const QString& name = ports[index];
        if (observer_)
            observer_(ports, index);
        result.tried.append(name);
        if (answers(name))
            result.port = name;
    }
    if (!result.port) {
        port_.setPortName(previous);
        tellNotFound();
        return result;
    }
    tellFound(*result.port);
    AppConfig.ComPort = *result.port;
    result.saved = WriteConfig() == 1;
    return result;
}

// The port is closed again whatever happened; it keeps the name tried. A probe
// whose status block came but fails the plausibility check is there all the same.
bool ProbePortScan::answers(const QString& portName) {
    SerialProbeExchange link(port_, prompt_, false);
    bool answered = false;
    if (link.open(portName)) {
        const int code = ReadProbeStatus(link).code;
        answered = code > 0 || code == ProbeStatusImplausible;
    }
    link.close();
    port_.setPortName(portName);
    return answered;
}

void ProbePortScan::tellNotFound() const {
    prompt_.message(QStringLiteral("Vardelon bulunamadı!..\nLütfen aşağıdaki kontrolleri yapıp , "
                                   "tekrar deneyiniz:\n\n- Yuva , Bilgisayarin Portuna takılmış "
                                   "mı?\n- Vardelon'i yuvaya yerleştirdiniz mi?\n"),
                    QStringLiteral("Haberleşme Hatası"), PromptIcon::Error);
}

void ProbePortScan::tellFound(const QString& portName) const {
    prompt_.message(QStringLiteral("Vardelon bulundu :'") + portName + QLatin1Char('\''),
                    QStringLiteral("Vardelon Arama"), PromptIcon::Information);
}
