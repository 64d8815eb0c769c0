#pragma once

#include "TFrTomTanit.h"
#include "device/UsbProbeExchange.h"

class UsbLink;

// The TOM definition window of the USB probe, the one the main window opens
// ("TOM Tanımlama", Ctrl+T): the three probe actions over the USB link. The
// steps ask whether a probe is attached and raise UsbBusy while they read it.
//  - "Tanıt ( F2 )" gives the current definition the TOM the probe touched last;
//  - "Bul ( F4 )" moves the list to the definition that carries it;
//  - F9 opens the bulk TOM wizard modally and reads the list again afterwards.
class TFrUsbTomTanit : public TFrTomTanit {
    Q_OBJECT
public:
    explicit TFrUsbTomTanit(UsbLink& usb, QWidget* parent = nullptr);

    UsbLink& usbLink() { return usb_; }

    void ActTomTanitExecute() override;
    void ActTomBulExecute() override;
    void CokluTomExecute() override;

protected:
    ProbeExchange& probeLink() override { return link_; }

private:
    UsbLink& usb_;
    UsbProbeExchange link_;
};
