/*
 * Turns stored kind numbers into display names through one range-checked table.
 */
#include "TipNames.h"

const std::array<QString, 5> TipNames = {
    QStringLiteral("Tanımsız..."),
    QStringLiteral("Güvenlik Görevlisi"),
    QStringLiteral("Kontrol Noktası"),
    QStringLiteral("Olay Kodu"),
    QStringLiteral("Araç"),
};

QString TipName(qint64 tip) {
    if (tip < 0 || tip >= qint64(TipNames.size()))
        return QStringLiteral("Geçersiz...");
    return TipNames[size_t(tip)];
}

QString DefinitionKindName(const QVariant& tip) {
    // Null counts as 0 and fractions are rounded: 2.4 selects entry 2.
    const qint64 value = tip.isNull() ? 0 : qRound64(tip.toDouble());
    // 0 gets the out-of-range text, not entry 0.
    return value >= 1 && value < qint64(TipNames.size()) ? TipNames[size_t(value)] : TipName(-1);
}
