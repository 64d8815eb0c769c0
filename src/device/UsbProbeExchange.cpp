/*
 * Turns a device command into a frame, sends it through the link and copies a data answer back out
 * of that same frame.
 */
#include "UsbProbeExchange.h"

#include "ProbeCommand.h"
#include "UsbLink.h"

int UsbProbeExchange::exchange(quint8 code, quint32 address, quint8 length, const QByteArray& data,
                               QByteArray* answer) {
    const bool dataAnswer = ProbeCommand::answerOf(code) == ProbeCommand::Answer::Data;
    // The answer's bytes and its checksum must lie inside the frame.
    if (dataAnswer && length > UsbFrame::DataCapacity)
        return -1;
    UsbFrame frame;
    frame.setCommand(code, address, length);
    if (!frame.setData(data))
        return -1;
    const int result = link_.SendUsbCommand(frame, showErrors_);
    // The link has put the answer over the sent bytes; after a failure `answer` keeps what the
    // caller had in it.
    if (result == 1 && dataAnswer && answer) {
        *answer = QByteArray(
            reinterpret_cast<const char*>(frame.bytes.data()) + UsbFrame::DataOffset, length);
    }
    return result;
}

ProbeDeviceLock::Hold UsbProbeExchange::reserve() {
    return link_.reserveProbe();
}
