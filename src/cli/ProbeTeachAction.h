#pragma once

#include <QString>

struct CliContext;

// `probe teach [--usb | --serial PORT]`: the teaching window's run
// (TomListTeaching) from the command line. The TOM of every definition that
// carries one goes into the probe's list as far as its capacity allows; the
// run is logged as the window logs it. Prints the definitions with a TOM, the
// capacity, the entries written, the TOMIDs left out, the probe's list end
// afterwards (null when unknown) and whether every TOM is in the list.
// Exit 0 when the list was taught (also with TOMs left out), 1 otherwise.
class ProbeTeachAction {
public:
    // `serialPort` empty: USB.
    static int run(CliContext& context, const QString& serialPort);
};
