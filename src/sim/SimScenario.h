#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// What a simulated probe holds when it starts and how it misbehaves: read from a
// scenario file (ScenarioReader), changed by command-line flags, applied to the
// firmware model by ScenarioLoader. Values left unset keep the probe's defaults.
// Nothing here depends on the probe generation; whether a value fits the serial
// or the USB probe's memory is checked when it is loaded.

// One patrol record as the scenario names it; the model encodes it (BCD on the
// serial probe, binary on the USB probe).
struct SimRecord {
    QDateTime time;                 // 2000-2099: the probe keeps only the year in the century
    quint8 kindBits = 0;            // 0x00 TOM, 0x20 metal, 0x40 many undefined, or others
    quint32 tom = 0;                // the TOM value
    std::optional<quint32> address; // where it lies in the ring; default: the next slot
};

// The record ring: start and end of the area, read and write pointers. The write
// pointer follows from the records unless given.
struct SimRing {
    std::optional<quint32> start;
    std::optional<quint32> end;
    std::optional<quint32> readPointer;
    std::optional<quint32> writePointer;
};

// The identification answered to ReadVersion; unset parts keep the firmware's.
struct SimVersion {
    std::optional<quint8> minor;
    std::optional<quint8> major;
    std::optional<QByteArray> text; // at most 24 bytes, zero-padded
};

// Raw bytes written into a memory after everything else, for states the other
// keys cannot express.
struct SimPatch {
    bool control = true; // control memory (status block, touched TOMs) or data memory
    quint32 address = 0;
    QByteArray bytes;
};

// Misbehaviour on the line. Exchanges are command frames the probe heard whole.
struct SimFaults {
    int noiseBytes = 0; // serial: random bytes before every answer
    QByteArray noise;   // serial: these bytes (as read after descrambling) before every answer
    int badChecksumEvery = 0;       // every k-th answer carrying a checksum gets a wrong one
    std::optional<int> silentAfter; // commands after the n-th go unanswered
    bool silentWakeup = false;      // serial: the wake-up is never answered
    std::optional<int> unplugAfter; // USB: the probe is pulled out after answering n exchanges
    int replugAfterMs = 1000;       // USB: and plugged in again after this long
    std::optional<QByteArray> acceptText; // USB: the acceptance text sent after the handshake
    int extraPackets = 0;                 // USB: packets after every answer
    bool wrongAcknowledgement = false;    // USB: acknowledgements that are not "Komut OK"
};

struct SimScenario {
    QList<SimRecord> records;
    QList<quint32> tomList;
    QList<quint32> touchedToms;
    std::optional<quint16> probeNumber;
    std::optional<quint32> serialNumber;
    std::optional<quint16> batteryMillivolts;
    std::optional<quint32> counter;
    SimRing ring;
    std::optional<QDateTime> clockStart; // unset: the host's clock
    bool clockRunning = true;
    SimVersion version;
    QList<SimPatch> patches;
    std::optional<int> sleepAfterMs; // serial: idle time after which the probe needs a wake-up
    SimFaults faults;
};
