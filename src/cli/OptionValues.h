#pragma once

#include "CliContext.h"

#include <QString>

#include <optional>
#include <vector>

// Why a verb's options cannot be used, and the exit code that says so.
struct OptionProblem {
    QString text;
    int exitCode = UsageExitCode;
};

// The values the audit verbs read from their options: numbers, lists of them
// and a probe number, each refused with the verb's Turkish message.
class OptionValues {
public:
    static std::optional<qint32> number(const QString& text);
    // "5,6,7" into `numbers`; a part that is no number is refused with
    // `refusal`, its "%1" the part as typed.
    static std::optional<OptionProblem>
    numberList(const QString& value, std::vector<qint32>& numbers, const QString& refusal);
    // A probe number from 0 (every probe) into `probeNo`.
    static std::optional<OptionProblem> probe(const QString& value, qint32& probeNo);
};
