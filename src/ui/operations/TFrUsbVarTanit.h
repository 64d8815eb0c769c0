#pragma once

#include "TFrVarTanit.h"

class UsbLink;

// The probes window on the USB probe, which the menu opens while one is attached.
class TFrUsbVarTanit : public TFrVarTanit {
    Q_OBJECT
public:
    explicit TFrUsbVarTanit(UsbLink& usb, QWidget* parent = nullptr);

protected:
    UsbLink* usbLink() override { return &usb_; }

private:
    UsbLink& usb_;
};
