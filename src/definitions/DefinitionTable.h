#pragma once

#include "DefinitionRecord.h"

#include <QList>
#include <QString>
#include <optional>

class TFrZData;

// TANIMLAR on the main connection ZCon, for the rules, vardelon-cli and the
// import. ZCon keeps its changes in an open transaction (auto-commit off), and
// this class leaves them there: nothing is committed except by commit(), the
// one commit point of every writer of definitions, so that a window's own
// pending edits and a rule's change end up in the same transaction order.
// Every failure raises AppError with the server's message.
class DefinitionTable {
public:
    explicit DefinitionTable(TFrZData& data);

    // All definitions, or those of one kind, ordered by TIP then SICIL.
    QList<DefinitionRecord> list(std::optional<int> tip = std::nullopt) const;
    std::optional<DefinitionRecord> find(int tip, int sicil) const;
    // The definition that carries `tomId`, letter case ignored; the first by TIP
    // and SICIL when several do (another program may have stored that). Nothing
    // for an empty TOMID.
    std::optional<DefinitionRecord> ownerOfTomId(const QString& tomId) const;
    // The largest SICIL over all kinds; 0 on an empty table.
    int largestSicil() const;
    int rowCount() const;
    // Definitions whose TOMID is not empty ("Kayıtlı TOM Sayısı").
    int tomCount() const;

    // insert and update check the record with DefinitionValidation first. An
    // existing key is the server's refusal (primary key TIP, SICIL).
    void insert(const DefinitionRecord& record);
    // Replaces the row of key (`oldTip`, `oldSicil`) with `record` (which may
    // carry a new key); AppError when no such row exists.
    void update(int oldTip, int oldSicil, const DefinitionRecord& record);
    // Nothing happens for a key without a row.
    void remove(int tip, int sicil);
    // Sets the TOMID alone (empty: the definition has no TOM); AppError when no
    // such row exists.
    void setTomId(int tip, int sicil, const QString& tomId);

    // Commits ZCon's open transaction; ZCon stays with auto-commit off.
    void commit();

private:
    TFrZData& data_;
};
