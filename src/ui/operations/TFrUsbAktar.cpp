/*
 * Gives the download window its USB link and a 10 ms single-shot timer whose tick clicks the
 * continue button.
 */
#include "TFrUsbAktar.h"

#include <QPushButton>

TFrUsbAktar::TFrUsbAktar(UsbLink& usb, QWidget* parent) : TFrAktar(parent) {
    setObjectName(QStringLiteral("FrUsbAktar"));
    setUsbLink(&usb);
    Tmr.setSingleShot(true);
    Tmr.setInterval(10);
    connect(&Tmr, &QTimer::timeout, this, &TFrUsbAktar::TmrTimer);
}

void TFrUsbAktar::TmrTimer() {
    Tmr.stop();
    devamButton()->click();
}
