/*
 * Turns two-column queries, a number and a name, into lists that open with a fixed entry numbered
 * 0. The probe and tour lists share one helper and differ in the query, the first text and the
 * failure message.
 */
#include "ReportChoiceLists.h"

#include "storage/SqlStatement.h"
#include "storage/TFrZData.h"

namespace {

std::vector<ChoiceListItem> listOf(TFrZData& data, const QString& firstText, const QString& sql,
                                   const QString& failure) {
    std::vector<ChoiceListItem> items{{0, firstText}};
    QSqlQuery query = SqlStatement::run(data.ZCon(), sql, {}, failure);
    while (query.next()) {
        // toInt() gives 0 for a NULL or non-numeric value, the number the first entry already has.
        const int number = query.value(0).toInt();
        items.push_back({number, ReportChoiceLists::itemText(number, query.value(1).toString())});
    }
    return items;
}

} // namespace

std::vector<ChoiceListItem> ReportChoiceLists::probes(TFrZData& data) {
    return listOf(data, everyProbeText(),
                  QStringLiteral("SELECT SNO, AD FROM VARDELON ORDER BY SNO"),
                  QStringLiteral("Vardelon tanımları okunamadı: "));
}

std::vector<ChoiceListItem> ReportChoiceLists::tours(TFrZData& data) {
    return listOf(data, noTourText(), QStringLiteral("SELECT TURNO, AD FROM TUR ORDER BY TURNO"),
                  QStringLiteral("Turlar okunamadı: "));
}

std::optional<ChoiceListItem> ReportChoiceLists::find(const std::vector<ChoiceListItem>& items,
                                                      int number) {
    // The first match wins and is returned as a copy, so the result outlives the list; 0 finds the
    // fixed first entry.
    for (const ChoiceListItem& item : items)
        if (item.number == number)
            return item;
    return std::nullopt;
}

QString ReportChoiceLists::itemText(int number, const QString& name) {
    return QString::number(number) + QStringLiteral(" ; ") + name;
}
