#pragma once

#include "sim/SimFront.h"

#include <QByteArray>

#include <cstdio>
#include <optional>

class FirmwareModel;

// TOMs touched with the probe while the simulator runs, one a line on an input
// (standard input with --touch-input): the TOM value as 8 hexadecimal digits,
// or as the program's 12-character TOMID ("0000" and the 8 digits). Each one
// goes into the probe's touched-TOM buffer as the firmware puts it there.
//
// Every line read is answered with one line on `answers`, so whoever feeds the
// simulator knows when a touch was taken:
//   "TOM <TOMID> <pointer>"  taken; the touched-TOM pointer after it
//   "DOLU <TOMID>"           the buffer is full: the touch is lost
//   "HATA"                   not a TOM; the reason goes to `errors`
// At the end of the input the simulator stops reading it and runs on.
class TouchInput : public SimFront {
public:
    TouchInput(FirmwareModel& model, int input, std::FILE* answers, std::FILE* errors);

    // The TOM value of a line; nothing when it is not one.
    static std::optional<quint32> parse(const QByteArray& line);
    // Takes one line (without its line end) and returns its answer.
    QByteArray take(const QByteArray& line);

    std::vector<pollfd> pollSet() const override;
    void handle(const std::vector<pollfd>& ready) override;
    qint64 nanosecondsUntilDue() const override { return -1; }
    bool finished() const override { return false; }

private:
    void readInput();
    void takeLine(const QByteArray& line);

    FirmwareModel& model_;
    int input_;
    std::FILE* answers_;
    std::FILE* errors_;
    QByteArray pending_;
    bool ended_ = false;
    bool skippingRest_ = false; // of a line already answered as too long
};
