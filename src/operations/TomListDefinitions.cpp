#include "TomListDefinitions.h"

#include "core/HexToInt.h"
#include "core/TipNames.h"
#include "storage/SqlStatement.h"

#include <QSqlQuery>

#include <algorithm>

namespace {

constexpr int TomIdLength = 12;
const QString TomIdPrefix = QStringLiteral("0000");

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool teachesBefore(const TaughtTom& a, const TaughtTom& b) {
    return a.value < b.value;
}

} // namespace

bool TomListDefinitions::isTeachable(const QString& tomId) {
    const QString text = tomId.trimmed();
    return text.size() == TomIdLength && text.startsWith(TomIdPrefix) &&
           std::all_of(text.begin(), text.end(), isHexDigit);
}

TomListDefinitions TomListDefinitions::read(const QSqlDatabase& database) {
    QSqlQuery query = SqlStatement::run(
        database,
        QStringLiteral("SELECT TIP, SICIL, AD, TOMID FROM TANIMLAR WHERE TRIM(TOMID) <> ? "
                       "ORDER BY TIP, SICIL"),
        {QStringLiteral("")}, QStringLiteral("Tanımlar okunamadı: "));
    TomListDefinitions definitions;
    while (query.next())
        definitions.take(query.value(0).toInt(), query.value(1).toInt(), query.value(2).toString(),
                         query.value(3).toString());
    // Stable: equal TOMIDs keep their TIP and SICIL order.
    std::stable_sort(definitions.toms_.begin(), definitions.toms_.end(), teachesBefore);
    return definitions;
}

void TomListDefinitions::take(int tip, int sicil, const QString& ad, const QString& tomId) {
    const QString text = tomId.trimmed();
    if (text.isEmpty())
        return;
    if (!isTeachable(text)) {
        refused_.append(
            QStringLiteral("%1 (%2 %3): %4").arg(ad, TipName(tip)).arg(sicil).arg(text));
        return;
    }
    toms_.append({tip, sicil, ad, text, quint32(HexToInt(text))});
}
