/*
 * Keeps the USB link that usbLink() hands to the base window.
 */
#include "TFrUsbVarTanit.h"

TFrUsbVarTanit::TFrUsbVarTanit(UsbLink& usb, QWidget* parent) : TFrVarTanit(parent), usb_(usb) {
    setObjectName(QStringLiteral("FrUsbVarTanit"));
}
