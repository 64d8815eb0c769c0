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
