#pragma once

#include "DefinitionTarget.h"

class Dataset;
class DefinitionTable;

// The current definition as the current row of a dataset over TANIMLAR: the
// definition window's table and the bulk wizard's list. Its record is what the
// row shows (the edit buffer while the operator edits it); a row being inserted
// is an unsaved one. Saving a TOMID writes it into the row, posts the row on the
// dataset's connection and commits through the table, so the window shows what
// is stored; a failed post or commit leaves the row as it was shown.
class DatasetDefinitionTarget : public DefinitionTarget {
public:
    DatasetDefinitionTarget(Dataset& rows, DefinitionTable& table);

    std::optional<DefinitionRecord> record() const override;
    bool isUnsavedRow() const override;
    void saveTomId(const QString& tomId) override;
    // Moves the dataset to the row of key (`tip`, `sicil`); stays where it is
    // when the dataset has no such row.
    void showDefinition(int tip, int sicil) override;

    // The row of key (`tip`, `sicil`), from 0; -1 when there is none.
    int rowOf(int tip, int sicil) const;

private:
    Dataset& rows_;
    DefinitionTable& table_;
};
