#pragma once

#include "TFrOgret.h"

class UsbLink;

// The teaching window of the USB probe ("TOM Öğret" of the main menu). "Devam"
// is disabled whenever the window becomes active without an attached probe.
class TFrOgretUsb : public TFrOgret {
    Q_OBJECT
public:
    TFrOgretUsb(UsbLink& usb, QWidget* parent = nullptr);

    void FormActivate();

protected:
    bool event(QEvent* event) override;
};
