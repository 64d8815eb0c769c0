/*
 * Puts the probe information window on the USB link it is given.
 */
#include "TFrUsbVardelonBilgi.h"

TFrUsbVardelonBilgi::TFrUsbVardelonBilgi(UsbLink& usb, QWidget* parent) : TFrVardelonBilgi(parent) {
    setObjectName(QStringLiteral("FrUsbVardelonBilgi"));
    setUsbLink(&usb);
}
