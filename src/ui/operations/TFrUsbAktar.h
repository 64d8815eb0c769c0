#pragma once

#include "TFrAktar.h"

#include <QTimer>

class UsbLink;

// The download window of the USB probe. Opened from the main window's
// "Kayit Aktar" button, it starts by itself: the button starts Tmr, whose first
// tick presses "Devam".
class TFrUsbAktar : public TFrAktar {
    Q_OBJECT
public:
    TFrUsbAktar(UsbLink& usb, QWidget* parent = nullptr);

    // Presses "Devam" 10 ms after the window is shown.
    void startByItself() { Tmr.start(); }
    void TmrTimer();

private:
    QTimer Tmr;
};
