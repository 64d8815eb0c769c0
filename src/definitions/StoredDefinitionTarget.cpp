/*
 * Keeps the current definition as an optional key and turns to the table for the rest: without a
 * key, reading gives nothing and saving raises AppError before the table is touched.
 */
#include "StoredDefinitionTarget.h"

#include "DefinitionTable.h"
#include "core/AppError.h"

StoredDefinitionTarget::StoredDefinitionTarget(DefinitionTable& table) : table_(table) {}

std::optional<DefinitionRecord> StoredDefinitionTarget::record() const {
    if (!key_)
        return std::nullopt;
    return table_.find(key_->first, key_->second);
}

void StoredDefinitionTarget::saveTomId(const QString& tomId) {
    if (!key_)
        throw AppError(QStringLiteral("Seçili bir tanım yok."));
    table_.setTomId(key_->first, key_->second, tomId);
    table_.commit();
}

void StoredDefinitionTarget::showDefinition(int, int) {}
