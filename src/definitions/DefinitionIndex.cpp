#include "DefinitionIndex.h"

#include "storage/SqlStatement.h"

#include <QSqlQuery>

namespace {

QSqlQuery readOrFail(const QSqlDatabase& database, const QString& sql) {
    return SqlStatement::run(database, sql, {}, QStringLiteral("Tanımlar okunamadı: "));
}

} // namespace

DefinitionIndex DefinitionIndex::load(const QSqlDatabase& database) {
    QSqlQuery query =
        readOrFail(database, QStringLiteral("SELECT TOMID, TIP, SICIL, AD FROM TANIMLAR "
                                            "WHERE TOMID IS NOT NULL "
                                            "ORDER BY TOMID, TIP, SICIL"));
    DefinitionIndex index;
    while (query.next()) {
        const QString key = query.value(0).toString().trimmed().toUpper();
        if (key.isEmpty() || index.byTomId_.contains(key))
            continue;
        index.byTomId_.insert(
            key, {query.value(1).toInt(), query.value(2).toDouble(), query.value(3).toString()});
    }
    return index;
}

bool DefinitionIndex::anyDefinition(const QSqlDatabase& database) {
    QSqlQuery query = readOrFail(database, QStringLiteral("SELECT FIRST 1 1 FROM TANIMLAR"));
    return query.next();
}

std::optional<TomDefinition> DefinitionIndex::firstDefinition(const QSqlDatabase& database) {
    QSqlQuery query = readOrFail(
        database, QStringLiteral("SELECT FIRST 1 TIP, SICIL, AD FROM TANIMLAR ORDER BY TOMID"));
    if (!query.next())
        return std::nullopt;
    return TomDefinition{query.value(0).toInt(), query.value(1).toDouble(),
                         query.value(2).toString()};
}

const TomDefinition* DefinitionIndex::find(const QString& tomId) const {
    const auto found = byTomId_.constFind(tomId.toUpper());
    return found == byTomId_.constEnd() ? nullptr : &found.value();
}
