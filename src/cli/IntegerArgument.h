#pragma once

#include "CliContext.h"

#include <QString>

#include <optional>

// A number typed on the command line: a whole decimal number and nothing else
// ("12", not "12.0", "1e3" or "0x0C"). A text that is none is said on stderr,
// naming the field it was meant for.
class IntegerArgument {
public:
    static std::optional<qint64> read(CliContext& context, const QString& label,
                                      const QString& text);
    // The same within the range of an int (a TIP).
    static std::optional<int> readInt(CliContext& context, const QString& label,
                                      const QString& text);
};
