#pragma once

class OperatorPrompt;

// The program-wide state of the USB probe. The USB link sets UsbConnected when a
// probe passed the handshake and clears it on every device change; the USB
// operation windows raise UsbBusy while they exchange commands, and the main
// window's status poll yields to them.
extern bool UsbConnected;
extern bool UsbBusy;

// False when a probe is attached; otherwise tells the operator so and returns true.
// Every USB operation asks this first.
bool UsbDeviceMissing(OperatorPrompt& prompt);
