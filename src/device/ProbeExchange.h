#pragma once

#include "ProbeDeviceLock.h"

#include <QByteArray>
#include <QtGlobal>

// The two probe generations. They share the command set; addresses are 16-bit on
// the serial probe and 32-bit on the USB probe, and the memory maps differ.
enum class ProbeKind { Serial, Usb };

// One command exchange with the probe, whatever link carries it. The device
// operations (status, records, clock, number, TOM list...) are written once over
// this interface; the serial and the USB link each implement it.
class ProbeExchange {
public:
    virtual ~ProbeExchange() = default;
    virtual ProbeKind kind() const = 0;

    // Sends `code` with `address` and the length byte `length`; `data` are the
    // parameters carried (for the write commands and SetClock). For a data
    // command `answer` receives the `length` answer bytes on success. Returns the
    // link's result: 1 answered (checksum matched), -1 no port or device, wake-up
    // failed or writing failed, -2 no valid answer within the link's budgets.
    virtual int exchange(quint8 code, quint32 address, quint8 length, const QByteArray& data,
                         QByteArray* answer) = 0;

    // Keeps the probe to this process while the returned hold lives, so that no
    // other program's exchange comes between those of one operation. Refused
    // (and told to the operator) when another program has the probe. A link
    // without a device to lock holds nothing.
    virtual ProbeDeviceLock::Hold reserve() { return {}; }
};
