#pragma once

#include "device/ProbeExchange.h"

#include "core/FlagScope.h"

#include <QElapsedTimer>
#include <optional>

class OperatorPrompt;
class SerialProbeExchange;

// One run of a probe operation over its link, and the few steps in which the
// two links differ:
//  - both: the probe is this process's for the whole run (the link's reserve),
//    so no other program comes between the status read and the marking;
//  - USB: the operation asks UsbDeviceMissing first and holds UsbBusy for the
//    whole run, so the main window's status poll stays away from the probe;
//  - serial: the run starts with the wake flag set, the clearing checks the
//    probe's version, and after a pause (the database work of a download) the
//    probe may have gone to sleep, so the flag is set again before the marking.
// The caller opens the serial port before the run and closes it afterwards.
class ProbeSession {
public:
    // How long after the last exchange the serial probe is woken again.
    static constexpr int WakeDelayMs = 1000;

    explicit ProbeSession(ProbeExchange& link);
    ProbeSession(const ProbeSession&) = delete;
    ProbeSession& operator=(const ProbeSession&) = delete;

    // The check an operation makes before it asks the operator anything: for the
    // USB probe UsbDeviceMissing (true, and the operator told, when none is
    // attached); the serial probe's port is only known once it is used (false).
    static bool probeMissing(const ProbeExchange& link, OperatorPrompt& prompt);

    ProbeExchange& link() { return link_; }
    ProbeKind kind() const { return link_.kind(); }

    // USB: false when no probe is attached (UsbDeviceMissing told the operator),
    // otherwise raises UsbBusy until the session ends. Serial: sets the wake flag.
    // Both: false when another program has the probe (the link told the operator).
    bool begin(OperatorPrompt& prompt);
    // Serial: CheckProbeVersion (1, the link's failure or -50). USB: 1.
    int checkVersion();
    // Serial: the moment the pause begins. USB: nothing.
    void startWakeTimer();
    // Serial: lets events run until WakeDelayMs have passed since
    // startWakeTimer(), then sets the wake flag. USB: nothing.
    void waitForWake();

private:
    ProbeExchange& link_;
    SerialProbeExchange* serial_;
    ProbeDeviceLock::Hold hold_;
    std::optional<FlagScope> usbBusy_;
    QElapsedTimer pause_;
};
