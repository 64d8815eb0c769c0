/*
 * Searches the serial ports for the one a probe answers on. BtnDevamClick uncovers the message
 * rows and runs ProbePortScan, which reports its progress through showPortTried. That method keeps
 * the bar, the port list and the port label in step. A found probe closes the window; otherwise
 * the button can be pressed again.
 */
#include "TFrVardelonBul.h"

#include "ui/components/NamedControls.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QStringList Lines = {
    QStringLiteral("Vardelon Arama"),
    QStringLiteral("         Bu işlem, Vardelon'i Bilgisayarınızın hangi portuna bağladığınızı "
                   "bulur."),
    QStringLiteral("         Haberleşme Yuvasının kablosunu bilgisayarınızın seri portuna "
                   "takınız."),
    QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına yerleştip 'Devam' a "
                   "tıklayınız."),
};

} // namespace

TFrVardelonBul::TFrVardelonBul(QWidget* parent) : ProbeOperationWindow(Lines, parent) {
    setObjectName(QStringLiteral("FrVardelonBul"));
    setWindowTitle(QStringLiteral("Vardelon Arama"));
    LbMsg = NamedControls::label("LbMsg", QStringLiteral("Vardelon Aranıyor ..."), this);
    LbCom = NamedControls::label("LbCom", QString(), this);
    for (QLabel* label : {LbMsg, LbCom}) {
        label->setAlignment(Qt::AlignHCenter);
        label->hide();
        addRow(label);
    }
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Stays hidden and is given no row; it holds the ports of the scan and the current choice.
    ComboBox1->hide();
}

void TFrVardelonBul::showPortTried(const QStringList& ports, int index) {
    // Index 0 marks the start of a scan, so the list is filled anew and the bar's range set to the
    // number of ports.
    if (index == 0) {
        ComboBox1->clear();
        ComboBox1->addItems(ports);
        progressBar()->setRange(0, int(ports.size()));
    }
    // Counts the port being tried: with 3 ports the bar goes 1, 2, 3 and is full at the last one.
    progressBar()->setValue(index + 1);
    ComboBox1->setCurrentIndex(index);
    LbCom->setText(ports[index]);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrVardelonBul::BtnDevamClick() {
    devamButton()->setEnabled(false);
    setFixedHeight(WorkingHeight);
    LbMsg->show();
    LbCom->show();
    result_ = ProbePortScanResult();
    // The program's port is used when the window has one, otherwise the window's own member.
    // Either outlives the scan, which works on a reference.
    QSerialPort& port = serialPort() ? *serialPort() : ownPort_;
    runOperation([this, &port] {
        result_ = ProbePortScan(port, prompt(), [this](const QStringList& ports, int index) {
                      showPortTried(ports, index);
                  }).run();
    });
    devamButton()->setEnabled(true);
    if (result_.succeeded())
        accept();
}
