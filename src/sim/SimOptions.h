#pragma once

#include "sim/SimScenario.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line of vardelon-probe-sim. Fault flags override what the
// scenario file says.
struct SimOptions {
    enum class Mode { Serial, Usb };

    Mode mode = Mode::Serial;
    QString usbPath;
    QString scenarioPath;
    QString linkPath;
    bool pace = false;
    bool once = false;
    bool touchInput = false; // TOMs touched while running, from standard input
    bool help = false;
    quint32 seed = 1;

    std::optional<int> sleepAfterMs;
    std::optional<int> noiseBytes;
    std::optional<int> badChecksumEvery;
    std::optional<int> silentAfter;
    std::optional<int> unplugAfter;
    std::optional<int> replugAfterMs;
    std::optional<int> extraPackets;
    bool silentWakeup = false;
    bool wrongMajor = false;
    bool wrongText = false;
    bool wrongAccept = false;
    bool wrongAcknowledgement = false;

    // `arguments` without the program name. Raises AppError (Turkish) for a bad
    // command line.
    static SimOptions parse(const QStringList& arguments);
    static QString helpText();

    // The flags' faults and version changes, on top of the scenario's.
    void applyTo(SimScenario& scenario) const;
};
