#pragma once

#include "device/ProbeExchange.h"

#include <QtGlobal>

#include <optional>

// Where a probe generation keeps things: the status block's fields (offset and
// width in bytes), the memory sizes and the factory ring of a new probe.
struct ProbeLayout {
    struct Field {
        int offset;
        int width;
    };

    int statusLength;
    int touchedBufferStart;
    quint32 tomListBase;
    quint32 dataMemorySize;
    quint32 defaultRingStart;
    quint32 defaultRingEnd;
    int addressWidth; // bytes of an address in the status block and the frame

    Field touchedPointer;
    Field counter;
    std::optional<Field> battery;
    Field writePointer;
    Field readPointer;
    Field ringEnd;
    Field tomListEnd;
    Field ringStart;
    Field probeNumber;
    Field serialNumber;

    static constexpr int ControlMemorySize = 256; // the touched-TOM pointer is one byte
    static constexpr int TomEntrySize = 4;
    static constexpr int RecordSize = 10;

    static const ProbeLayout& of(ProbeKind kind) {
        // Serial: 64 KiB of data memory, room for 1000 TOMs and 6000 records.
        static const ProbeLayout serial{.statusLength = 31,
                                        .touchedBufferStart = 31,
                                        .tomListBase = 0,
                                        .dataMemorySize = 0x10000,
                                        .defaultRingStart = 4000,
                                        .defaultRingEnd = 64000,
                                        .addressWidth = 2,
                                        .touchedPointer = {0, 1},
                                        .counter = {1, 3},
                                        .battery = std::nullopt,
                                        .writePointer = {9, 2},
                                        .readPointer = {11, 2},
                                        .ringEnd = {13, 2},
                                        .tomListEnd = {18, 2},
                                        .ringStart = {20, 2},
                                        .probeNumber = {22, 2},
                                        .serialNumber = {25, 2}};
        // USB: 512 KiB of data memory, room for 4000 TOMs and 30000 records.
        static const ProbeLayout usb{.statusLength = 93,
                                     .touchedBufferStart = 93,
                                     .tomListBase = 256,
                                     .dataMemorySize = 0x80000,
                                     .defaultRingStart = 16256,
                                     .defaultRingEnd = 316256,
                                     .addressWidth = 4,
                                     .touchedPointer = {0, 1},
                                     .counter = {1, 3},
                                     .battery = Field{9, 2},
                                     .writePointer = {11, 4},
                                     .readPointer = {15, 4},
                                     .ringEnd = {19, 4},
                                     .tomListEnd = {26, 4},
                                     .ringStart = {30, 4},
                                     .probeNumber = {34, 2},
                                     .serialNumber = {37, 4}};
        return kind == ProbeKind::Serial ? serial : usb;
    }
};
