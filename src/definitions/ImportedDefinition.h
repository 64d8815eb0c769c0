#pragma once

#include <QString>
#include <QtGlobal>

// A definition read from an import file, checked on its own and ready for
// TANIMLAR. Empty texts are "not given" and are stored as NULL.
struct ImportedDefinition {
    // SICIL is a FLOAT column: above this it no longer counts by one.
    static constexpr qint64 MaxSicil = 16777215;

    int line = 0; // the file's line on which the definition starts
    int tip = 0;  // 1 to 4
    // 0 when the file gives none: the import numbers it (DefinitionCsvImport).
    qint64 sicil = 0;
    QString ad;    // empty: the import names it "<TIP name> <SICIL>"
    QString tomId; // "0000" + eight upper-case hexadecimal digits, or empty
    QString tel;
    QString adres;
    QString aciklama;
};

// A line of an import file that is not taken, and why (in Turkish).
struct DefinitionRefusal {
    int line = 0;
    QString reason;

    bool operator==(const DefinitionRefusal&) const = default;
};
