#pragma once

class OperatorPrompt;

// The program-wide state of the USB probe. The USB link sets UsbConnected when a
// probe passed the handshake and clears it on every device change. UsbBusy is
// raised (FlagScope) while commands are exchanged: by a USB operation for its
// whole run and by the main window's status poll for its read, which yields to
// an operation that has it raised.
extern bool UsbConnected;
extern bool UsbBusy;

// False when a probe is attached; otherwise tells the operator so and returns true.
// Every USB operation asks this first.
bool UsbDeviceMissing(OperatorPrompt& prompt);
