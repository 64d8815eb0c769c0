/*
 * Puts the probe clock window on the USB link it is given.
 */
#include "TFrUsbZaman.h"

TFrUsbZaman::TFrUsbZaman(UsbLink& usb, QWidget* parent) : TFrZaman(parent) {
    setObjectName(QStringLiteral("FrUsbZaman"));
    setUsbLink(&usb);
}
