/*
 * Reads TANIMLAR into a hash keyed by upper-cased TOMID, so that matching a TOM costs one lookup
 * and no query. Both load() variants run the same select and pass their rows to add(), which keeps
 * the first definition it meets for a key; the order of the select therefore decides the winner.
 * The two remaining queries look at a single row and leave the hash alone.
 */
#include "DefinitionIndex.h"

#include "storage/BulkReader.h"
#include "storage/SqlStatement.h"

#include <QSqlQuery>

namespace {

const QString readFailure = QStringLiteral("Tanımlar okunamadı: ");
// The column order is a contract with both load() functions, which read by position: 0 TOMID, 1
// TIP, 2 SICIL, 3 AD.
const QString indexSelect = QStringLiteral("SELECT TOMID, TIP, SICIL, AD FROM TANIMLAR "
                                           "WHERE TOMID IS NOT NULL "
                                           "ORDER BY TOMID, TIP, SICIL");

QSqlQuery readOrFail(const QSqlDatabase& database, const QString& sql) {
    return SqlStatement::run(database, sql, {}, readFailure);
}

} // namespace

DefinitionIndex DefinitionIndex::load(const QSqlDatabase& database) {
    QSqlQuery query = readOrFail(database, indexSelect);
    DefinitionIndex index;
    while (query.next()) {
        index.add(query.value(0).toString(),
                  {query.value(1).toInt(), query.value(2).toDouble(), query.value(3).toString()});
    }
    return index;
}

DefinitionIndex DefinitionIndex::load(BulkTransaction& transaction) {
    BulkReader reader(transaction, indexSelect, readFailure);
    DefinitionIndex index;
    reader.forEach([&index](const BulkRow& row) {
        index.add(row.text(0), {row.int32(1), row.real(2), row.text(3)});
    });
    return index;
}

void DefinitionIndex::add(const QString& tomId, const TomDefinition& definition) {
    const QString key = tomId.trimmed().toUpper();
    // The select drops NULL but not blank TOMIDs; those trim to an empty key and are skipped here.
    if (!key.isEmpty() && !byTomId_.contains(key))
        byTomId_.insert(key, definition);
}

bool DefinitionIndex::anyDefinition(const QSqlDatabase& database) {
    QSqlQuery query = readOrFail(database, QStringLiteral("SELECT FIRST 1 1 FROM TANIMLAR"));
    return query.next();
}

// Rows without a TOMID are not filtered out here, so the definition returned need not be one that
// find() can give.
std::optional<TomDefinition> DefinitionIndex::firstDefinition(const QSqlDatabase& database) {
    QSqlQuery query = readOrFail(
        database, QStringLiteral("SELECT FIRST 1 TIP, SICIL, AD FROM TANIMLAR ORDER BY TOMID"));
    if (!query.next())
        return std::nullopt;
    return TomDefinition{query.value(0).toInt(), query.value(1).toDouble(),
                         query.value(2).toString()};
}

// The pointer leads into the hash, so it is good only while this index exists and is not assigned
// anew. The argument is upper-cased but not trimmed: pass it without surrounding blanks.
const TomDefinition* DefinitionIndex::find(const QString& tomId) const {
    const auto found = byTomId_.constFind(tomId.toUpper());
    return found == byTomId_.constEnd() ? nullptr : &found.value();
}
