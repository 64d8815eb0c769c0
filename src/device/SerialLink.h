#pragma once

#include "SerialFrame.h"

class OperatorPrompt;
class QSerialPort;

// The serial probe's link: one command exchange at a time on the port the
// device operation opened. Both functions run on the user-interface thread and
// wait through the event loop.

// Exchanges `frame` with the probe and leaves a data answer of n bytes (n = frame
// byte 3) in frame bytes 4 to 4+n-1 and its checksum byte in byte 36. The wake
// flag (owned by the operation, set to 1 before its first exchange) makes the
// exchange wake the probe first; a successful wake-up clears it and an answer
// time-out sets it again.
//
// Returns 1 when answered (checksum matched), -1 when the port is not open (told
// to the operator whatever `showErrors` says), when the wake-up was not answered
// within 2000 ms or the port could no longer be written (port closed), and -2
// when 150 attempts or two answer time-outs were used up (DTR lowered, port
// closed). With `showErrors` the failures after the port check are told to the
// operator. A data command asking for more than the frame's 32 data bytes is
// refused with -1 before anything is sent.
int SendSerialCommand(QSerialPort& port, SerialFrame& frame, quint8& wakeFlag, bool showErrors,
                      OperatorPrompt& prompt);

// Asks the probe for its identification and compares its major version and
// identification text with the program's; the minor versions may differ. Returns
// the exchange's result when it failed, -50 after telling the operator of a
// different probe version (port closed), otherwise 1.
int CheckProbeVersion(QSerialPort& port, quint8& wakeFlag, OperatorPrompt& prompt);
