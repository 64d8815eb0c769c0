#pragma once

#include "TFrVardelonBilgi.h"

class UsbLink;

// The information window of the USB probe ("Vardelon Bilgisi" of the main menu).
class TFrUsbVardelonBilgi : public TFrVardelonBilgi {
    Q_OBJECT
public:
    TFrUsbVardelonBilgi(UsbLink& usb, QWidget* parent = nullptr);
};
