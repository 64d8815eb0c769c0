#pragma once

#include <QString>
#include <optional>

// Which texts of a report go into a spreadsheet as numbers: a text that is a
// whole number or a decimal as the program writes numbers (TurkishFormat::number:
// a minus sign at most, the decimal comma, no thousands separator), with no
// leading zero and at most 15 significant digits, so that the cell shows the
// same text again. Everything else stays text: "007" (a code, not seven),
// "12.05.2024", "1.234", "07:30", " 12", "1E20".
class SpreadsheetNumber {
public:
    static constexpr int kMaxDigits = 15;

    static std::optional<double> of(const QString& text);
};
