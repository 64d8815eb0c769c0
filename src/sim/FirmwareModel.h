#pragma once

#include "device/ProbeExchange.h"
#include "sim/ProbeAnswer.h"
#include "sim/ProbeClock.h"
#include "sim/ProbeLayout.h"
#include "sim/ProbeMemory.h"

#include <QByteArray>

// The probe's firmware without its link: two memories, the clock and the
// identification, and the seven commands that act on them. The host moves the
// ring pointers and everything else only through these commands; the model
// changes nothing by itself.
class FirmwareModel {
public:
    static constexpr int IdentificationSize = 32;

    explicit FirmwareModel(ProbeKind kind);

    ProbeKind kind() const { return kind_; }
    const ProbeLayout& layout() const { return ProbeLayout::of(kind_); }

    // Runs one command. `data` is the frame's whole parameter area: the write
    // commands take their `length` bytes from it, SetClock its first six.
    ProbeAnswer execute(quint8 code, quint32 address, quint8 length, const QByteArray& data);

    // A TOM touched with the probe: its value goes into the touched-TOM buffer
    // at the touched-TOM pointer, which moves on by 4. The pointer is one byte,
    // so the buffer ends below address 256; a full buffer takes no more touches
    // (they are lost, the pointer and the buffer stay as they are) until the host
    // empties it. False when the touch was lost.
    bool touch(quint32 tom);
    // The touched-TOM pointer.
    int touchedPointer() const;
    // How many TOMs an empty touched-TOM buffer takes.
    int touchedRoom() const;

    ProbeMemory& controlMemory() { return control_; }
    const ProbeMemory& controlMemory() const { return control_; }
    ProbeMemory& dataMemory() { return data_; }
    const ProbeMemory& dataMemory() const { return data_; }
    ProbeClock& clock() { return clock_; }

    // Minor version, major version, 24 bytes of text, zeros.
    QByteArray identification() const { return identification_; }
    void setIdentification(const QByteArray& identification);
    // The identification the program expects, unmasked.
    static QByteArray defaultIdentification();

private:
    static QByteArray answerBytes(const QByteArray& source, quint8 length);

    ProbeKind kind_;
    ProbeMemory control_;
    ProbeMemory data_;
    ProbeClock clock_;
    QByteArray identification_;
};
