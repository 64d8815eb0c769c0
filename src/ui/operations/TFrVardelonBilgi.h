#pragma once

#include "ProbeDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Vardelon Bilgisi": what the probe's status block says of the probe (its
// records, number, serial number; the USB probe also its battery), listed in
// Memo1 by "Oku". The serial probe in its cradle; TFrUsbVardelonBilgi is the
// USB probe's.
class TFrVardelonBilgi : public ProbeDialog {
    Q_OBJECT
public:
    explicit TFrVardelonBilgi(QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return Memo1; }
    QPushButton* readButton() const { return PicEpromOku; }

public slots:
    void PicEpromOkuClick();

private:
    QLabel* Label1;
    QPlainTextEdit* Memo1;
    QPushButton* PicEpromOku;
};
