#pragma once

#include "HidTransport.h"

#include <memory>

// The transport the program reaches the USB probe through: the socket bridge to
// the probe simulator when VARDELON_USB_SIM names its socket, otherwise the
// machine's HID devices.
std::unique_ptr<HidTransport> createHidTransport();
