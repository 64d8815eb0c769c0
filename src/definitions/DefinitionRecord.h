#pragma once

#include <QString>

// One row of TANIMLAR as the definition rules see it. SICIL is a FLOAT column
// but every rule treats it as a whole number (DefinitionValidation keeps it
// within what a FLOAT holds exactly). The column ID is nobody's business here and
// is left as it is stored.
struct DefinitionRecord {
    int tip = 0;
    int sicil = 0;
    QString ad;
    QString tomId; // empty when the definition has no TOM
    QString tel;
    QString adres;
    QString aciklama;
    QString foto;

    bool hasTom() const { return !tomId.trimmed().isEmpty(); }
    // Whether this is the definition of key (`otherTip`, `otherSicil`): TIP and
    // SICIL together, never SICIL alone, since numbers repeat across kinds.
    bool hasKey(int otherTip, int otherSicil) const {
        return tip == otherTip && sicil == otherSicil;
    }
    bool sameKey(const DefinitionRecord& other) const { return hasKey(other.tip, other.sicil); }
};
