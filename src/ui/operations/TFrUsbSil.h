#pragma once

#include "TFrSil.h"

class UsbLink;

// The clearing window of the USB probe ("Sil" of the main menu).
class TFrUsbSil : public TFrSil {
    Q_OBJECT
public:
    TFrUsbSil(UsbLink& usb, QWidget* parent = nullptr);
};
