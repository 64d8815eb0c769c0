#pragma once

#include "ProbeCommand.h"
#include "UsbFrame.h"
#include "UsbPacketQueue.h"

// Turns the queued packets of the probe into the answer of a command, looked at
// each time events have run during the wait:
// - an acknowledgement is one packet beginning with "Komut OK";
// - a data answer of n bytes is n bytes and their 8-bit sum, over
//   ceil((n + 1) / 16) packets, copied into the frame from byte 6 on (never past
//   its last byte); the remaining bytes of the last packet mean nothing.
// The answer is judged when exactly the expected number of packets is queued; a
// probe that sends more never gets there, and the wait runs into its time-out.
class UsbAnswerAssembler {
public:
    enum class State { Waiting, Complete, Wrong };

    static int packetsFor(int length) { return (length + 1 + 15) / 16; }

    // Takes the answer packets when they are all there. `kind` and `length` are
    // what the command's code and length byte expect; an Unknown kind is Wrong.
    // A data answer whose checksum would lie beyond the frame is Wrong too.
    static State take(UsbPacketQueue& queue, ProbeCommand::Answer kind, int length,
                      UsbFrame& frame);

private:
    static State takeAcknowledgement(UsbPacketQueue& queue);
    static State takeData(UsbPacketQueue& queue, int length, UsbFrame& frame);
};
