#pragma once

#include "sim/SimScenario.h"

#include <QByteArray>
#include <QString>

// Reads a scenario file of the probe simulator: one JSON object, every key
// optional, unknown keys refused (a misspelt key would otherwise be ignored
// without a word). Errors raise AppError with a Turkish text naming the key.
//
//   {
//     "records": [{"date": "2009-12-31", "time": "23:59:58", "kind": "tom",
//                  "tom": "0012AB34", "address": 4000}],
//     "tomList": ["0012AB34", 305419896], "touchedToms": ["00000001"],
//     "probeNumber": 300, "serialNumber": 12345, "batteryMillivolts": 4100,
//     "counter": 17,
//     "ring": {"start": 4000, "end": 64000, "read": 3990, "write": 4010},
//     "clock": "2014-06-15 12:00:00", "clockRunning": true,
//     "version": {"minor": 1, "major": 3, "text": "VARDELON SERI KALEM V3.0"},
//     "memory": [{"area": "control", "address": 40, "hex": "0102"}],
//     "sleepAfterMs": 10000,
//     "faults": {"noiseBytes": 5, "noise": "00FF", "badChecksumEvery": 3,
//                "silentAfter": 2, "silentWakeup": false, "unplugAfter": 1,
//                "replugAfterMs": 1000, "acceptText": "YANLIS!!", "extraPackets": 1,
//                "wrongAcknowledgement": false}
//   }
//
// A TOM value is a number or a text of up to twelve hexadecimal digits (a TOMID
// reads as its value). A record's kind is "tom", "metal", "many" or a number
// whose bits lie in 0xE0.
class ScenarioReader {
public:
    static SimScenario read(const QByteArray& json);
    static SimScenario readFile(const QString& path);
};
