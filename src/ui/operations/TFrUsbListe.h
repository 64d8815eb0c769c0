#pragma once

#include "TFrListe.h"

class UsbLink;

// The TOM-list window of the USB probe ("TOM Listesi" of the main menu).
class TFrUsbListe : public TFrListe {
    Q_OBJECT
public:
    TFrUsbListe(UsbLink& usb, ShowReport showReport, QWidget* parent = nullptr);
};
