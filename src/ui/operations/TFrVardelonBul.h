#pragma once

#include "ProbeOperationWindow.h"
#include "operations/ProbePortScan.h"

#include <QSerialPort>

class QComboBox;

// "Vardelon Arama": finds the serial port of the probe's cradle by trying the
// machine's ports one after the other, and keeps the one that answers as the
// configured port. The window closes once the probe was found; when no port
// answered it stays open for another try.
class TFrVardelonBul : public ProbeOperationWindow {
    Q_OBJECT
public:
    explicit TFrVardelonBul(QWidget* parent = nullptr);

    void BtnDevamClick() override;
    const ProbePortScanResult& lastResult() const { return result_; }
    QLabel* messageLabel() const { return LbMsg; }
    QLabel* portLabel() const { return LbCom; }
    QComboBox* portList() const { return ComboBox1; }

private:
    void showPortTried(const QStringList& ports, int index);

    QLabel* LbMsg;
    QLabel* LbCom;
    QComboBox* ComboBox1;
    // The port scanned with when the window has none of the program's.
    QSerialPort ownPort_;
    ProbePortScanResult result_;
};
