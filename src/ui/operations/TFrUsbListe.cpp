/*
 * Puts the TOM-list window on the USB link it is given.
 */
#include "TFrUsbListe.h"

TFrUsbListe::TFrUsbListe(UsbLink& usb, ShowReport showReport, QWidget* parent)
    : TFrListe(std::move(showReport), parent) {
    setObjectName(QStringLiteral("FrUsbListe"));
    setUsbLink(&usb);
}
