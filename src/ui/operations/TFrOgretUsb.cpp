/*
 * Runs the teaching window over a USB link and checks for the probe on every window activation.
 */
#include "TFrOgretUsb.h"

#include "device/UsbState.h"

#include <QEvent>
#include <QPushButton>

TFrOgretUsb::TFrOgretUsb(UsbLink& usb, QWidget* parent) : TFrOgret(parent) {
    setObjectName(QStringLiteral("FrOgretUsb"));
    setWindowTitle(QStringLiteral("Vardelone TOM Öğretme"));
    setUsbLink(&usb);
}

void TFrOgretUsb::FormActivate() {
    // Only disables: a connected probe leaves the button as the base window set it.
    if (!UsbConnected)
        devamButton()->setEnabled(false);
}

bool TFrOgretUsb::event(QEvent* event) {
    const bool handled = TFrOgret::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}
