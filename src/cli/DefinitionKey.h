#pragma once

#include "CliContext.h"
#include "definitions/DefinitionRecord.h"

#include <QStringList>

#include <optional>

class DefinitionTable;
class StoredDefinitionTarget;

// The definition a tom action names with its first two words, TYPE NUMBER
// (TIP and SICIL, its key). The kind may be any number, since another program
// may have stored a kind the definition window does not make; the number must
// be one a definition can have.
class DefinitionKey {
public:
    // Sets `key` from `words` (exactly TYPE NUMBER when `exact`, otherwise at
    // least those); otherwise says why on stderr and gives the exit code (2:
    // not two whole numbers, 1: a number no definition can have).
    static std::optional<int> read(CliContext& context, const QStringList& words, bool exact,
                                   std::optional<DefinitionKey>& key);

    // Reads a registry number into `sicil`; otherwise says why and gives the
    // exit code (2: not a whole number, 1: outside what a SICIL can be).
    static std::optional<int> readNumber(CliContext& context, const QString& text,
                                         std::optional<int>& sicil);

    int tip() const { return tip_; }
    int sicil() const { return sicil_; }
    // The stored definition of this key; AppError when there is none.
    DefinitionRecord require(const DefinitionTable& table) const;
    // The same, made the current definition of `target`.
    DefinitionRecord select(const DefinitionTable& table, StoredDefinitionTarget& target) const;

private:
    DefinitionKey(int tip, int sicil) : tip_(tip), sicil_(sicil) {}

    int tip_;
    int sicil_;
};
