#pragma once

#include "DefinitionRecord.h"

#include <QString>

// What a definition must be before it is stored, whoever stores it (the
// definition window, vardelon-cli, the import): a kind the program makes
// (TIP 1 to 4), a registry number a FLOAT column holds exactly, and texts that
// fit their columns. The messages are Turkish and name the field and its limit.
class DefinitionValidation {
public:
    // SICIL lives in a 32-bit FLOAT, exact only up to 2^24; one more than the
    // largest number below it keeps every stored number distinct.
    static constexpr qint64 LargestSicil = 16777215;
    static constexpr int AdLength = 40;
    static constexpr int TelLength = 15;
    static constexpr int AdresLength = 100;
    static constexpr int AciklamaLength = 50;
    static constexpr int FotoLength = 80;
    static constexpr int TomIdLength = 12;

    // Why `sicil` cannot be a registry number; empty when it can (1 to LargestSicil).
    static QString sicilProblem(qint64 sicil);
    // The first reason `record` cannot be stored; empty when it can.
    static QString problem(const DefinitionRecord& record);
    // AppError with problem() when there is one.
    static void check(const DefinitionRecord& record);
};
