#pragma once

#include "DefinitionTarget.h"

#include <optional>
#include <utility>

class DefinitionTable;

// The current definition as a key into DefinitionTable, for vardelon-cli (the
// command names the row) and for the rules' tests. Its record is read from the
// table each time, so it shows what is stored; a key without a row is no
// current row. It is never an unsaved row, and showDefinition() leaves the key
// where the command put it.
class StoredDefinitionTarget : public DefinitionTarget {
public:
    explicit StoredDefinitionTarget(DefinitionTable& table);

    void select(int tip, int sicil) { key_ = std::make_pair(tip, sicil); }
    void clearSelection() { key_.reset(); }

    std::optional<DefinitionRecord> record() const override;
    bool isUnsavedRow() const override { return false; }
    void saveTomId(const QString& tomId) override;
    void showDefinition(int tip, int sicil) override;

private:
    DefinitionTable& table_;
    std::optional<std::pair<int, int>> key_;
};
