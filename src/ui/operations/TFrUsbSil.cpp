/*
 * Puts the record-clearing window on the USB link it is given.
 */
#include "TFrUsbSil.h"

TFrUsbSil::TFrUsbSil(UsbLink& usb, QWidget* parent) : TFrSil(parent) {
    setObjectName(QStringLiteral("FrUsbSil"));
    setUsbLink(&usb);
}
