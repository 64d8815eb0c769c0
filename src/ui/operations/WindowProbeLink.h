#pragma once

#include "device/ProbeExchange.h"

#include <functional>

class OperatorPrompt;
class QSerialPort;
class UsbLink;

// The probe link of one run started from a window: the USB probe when `usb` is
// given, otherwise the serial probe on the configured port (AppConfig.ComPort)
// through `port`, the main window's, or through a port of its own when there is
// none (a window tested alone). The serial port is opened before `work` runs and
// closed (DTR lowered) on every way out, also when `work` raises an error.
void WithWindowProbeLink(UsbLink* usb, QSerialPort* port, OperatorPrompt& prompt,
                         const std::function<void(ProbeExchange&)>& work);
