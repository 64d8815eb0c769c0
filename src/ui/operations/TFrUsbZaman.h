#pragma once

#include "TFrZaman.h"

class UsbLink;

// The clock window of the USB probe ("Zaman" of the main menu).
class TFrUsbZaman : public TFrZaman {
    Q_OBJECT
public:
    TFrUsbZaman(UsbLink& usb, QWidget* parent = nullptr);
};
