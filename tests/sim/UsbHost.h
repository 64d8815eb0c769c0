#pragma once

#include "device/FirmwareConstants.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// The host's side of the USB probe's reports as the tests speak it, written
// here on its own rather than borrowed from the simulator.
namespace UsbHost {

template <size_t N> QByteArray bytesOf(const std::array<std::uint8_t, N>& array) {
    return QByteArray(reinterpret_cast<const char*>(array.data()), qsizetype(N));
}

// Report number 0 and the 16 data bytes.
inline QByteArray report(const QByteArray& data) {
    return QByteArray(1, '\0') + data.left(16).leftJustified(16, '\0');
}

inline QByteArray opening() {
    return report(bytesOf(Firmware::UsbOpen));
}

inline QByteArray resync() {
    return report(bytesOf(Firmware::UsbResync));
}

inline QByteArray answerTo(const QByteArray& challenge) {
    QByteArray out(16, '\0');
    for (int i = 0; i < 16; ++i)
        out[i] = char(((quint8(challenge.at(i)) + Firmware::UsbA) ^
                       (quint8(challenge.at(7)) + Firmware::UsbB)) &
                      0xFF);
    return report(out);
}

// The seven reports of a 112-byte frame.
inline QList<QByteArray> command(quint8 code, quint32 address, quint8 length,
                                 const QByteArray& data = {}) {
    QByteArray frame(112, '\0');
    frame[0] = char(code);
    for (int i = 0; i < 4; ++i)
        frame[1 + i] = char((address >> (8 * i)) & 0xFF);
    frame[5] = char(length);
    for (int i = 0; i < data.size() && i < 105; ++i)
        frame[6 + i] = data.at(i);
    quint8 sum = 0;
    for (int i = 0; i < 111; ++i)
        sum = quint8(sum + quint8(frame.at(i)));
    frame[111] = char(sum);
    QList<QByteArray> reports;
    for (int at = 0; at < 112; at += 16)
        reports.append(report(frame.mid(at, 16)));
    return reports;
}

} // namespace UsbHost
