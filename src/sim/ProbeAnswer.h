#pragma once

#include <QByteArray>

// What the firmware does with one command: nothing (a code it does not know),
// an acknowledgement, or data bytes that the link sends with their checksum.
struct ProbeAnswer {
    enum class Kind { None, Data, Acknowledgement };
    Kind kind = Kind::None;
    QByteArray data;
};
