#pragma once

#include "ProbeExchange.h"

class UsbLink;

// The device operations' exchange over the USB link: the command goes out in a
// 112-byte frame and a data answer comes back from its byte 6.
class UsbProbeExchange : public ProbeExchange {
public:
    // `showErrors`: whether a failed exchange tells the operator so.
    explicit UsbProbeExchange(UsbLink& link, bool showErrors = true)
        : link_(link), showErrors_(showErrors) {}

    ProbeKind kind() const override { return ProbeKind::Usb; }
    // -1 without sending when `data` does not fit the frame's data bytes or a
    // data answer of `length` bytes could not fit it.
    int exchange(quint8 code, quint32 address, quint8 length, const QByteArray& data,
                 QByteArray* answer) override;
    ProbeDeviceLock::Hold reserve() override;

private:
    UsbLink& link_;
    bool showErrors_;
};
