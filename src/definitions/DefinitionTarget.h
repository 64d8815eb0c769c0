#pragma once

#include "DefinitionRecord.h"

#include <QString>
#include <optional>

// "The current definition" as the operator sees it: the current row of the
// definition window's dataset, the current row of the bulk wizard's list, or
// the row a vardelon-cli command names. The TOM rules act on it through this
// interface only, so they never need to know which of those it is.
class DefinitionTarget {
public:
    virtual ~DefinitionTarget() = default;

    // The current row's values; nothing when there is no current row.
    virtual std::optional<DefinitionRecord> record() const = 0;
    // Whether the current row is a new one not saved yet. A TOM rule refuses it:
    // saving its TOMID would insert a definition the operator has not finished.
    virtual bool isUnsavedRow() const = 0;
    // Stores `tomId` as the current definition's TOMID (empty: no TOM) and
    // commits; AppError when either fails (the row then stays as it was shown).
    virtual void saveTomId(const QString& tomId) = 0;
    // Makes the definition (`tip`, `sicil`) the current row, where the target has
    // rows to move between; a target fixed on one row does nothing.
    virtual void showDefinition(int tip, int sicil) = 0;
};
