/*
 * Parses option texts into numbers; the checked forms return a problem on refusal and nullopt on
 * success.
 */
#include "OptionValues.h"

std::optional<qint32> OptionValues::number(const QString& text) {
    bool ok = false;
    const qint32 value = text.toInt(&ok);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

std::optional<OptionProblem> OptionValues::numberList(const QString& value,
                                                      std::vector<qint32>& numbers,
                                                      const QString& refusal) {
    numbers.clear();
    // Blanks around a part are allowed, so "5, 6" gives 5 and 6. An empty part is refused, as in
    // "5,,7" or an empty value. On refusal `numbers` keeps the parts read so far.
    for (const QString& part : value.split(u',')) {
        const std::optional<qint32> item = number(part.trimmed());
        if (!item)
            return OptionProblem{refusal.arg(part)};
        numbers.push_back(*item);
    }
    return std::nullopt;
}

std::optional<OptionProblem> OptionValues::probe(const QString& value, qint32& probeNo) {
    const std::optional<qint32> probe = number(value);
    // On refusal probeNo keeps its earlier value.
    if (!probe || *probe < 0)
        return OptionProblem{QStringLiteral("Geçersiz kalem numarası: '%1'.").arg(value)};
    probeNo = *probe;
    return std::nullopt;
}
