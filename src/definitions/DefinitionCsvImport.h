#pragma once

#include "ImportedDefinition.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct DefinitionImportResult {
    // Definitions that pass every check (of the file and against the database).
    int accepted = 0;
    // Definitions written to TANIMLAR: `accepted` when the import was committed,
    // 0 when a line was refused or on a dry run.
    int stored = 0;
    // Every refused line with its reason, in line order; any of them stores nothing.
    QList<DefinitionRefusal> refusals;
    // Header captions no field answers to; their columns were not read.
    QStringList unknownColumns;
};

// Sites bring their guards and checkpoints from spreadsheets: a CSV file of
// definitions (DefinitionCsvParser reads and checks it) goes into TANIMLAR all
// together or not at all.
//
// Against the database a line is refused when its "Tür" and "No" are already
// defined, or when another definition carries its "ID" (TOMIDs compared without
// regard to case). A line without "No" gets the next free number, as the
// definition window gives one: after the largest SICIL of every kind in the
// database and in the file, in file order, so it can take no number the file
// gives. A line without "İsim" is named as the window names a new definition:
// the kind's name, a blank and the number ("Kontrol Noktası 17").
//
// The checks and the writing run in one transaction of `database`, which must
// not be in one already (ZCon with auto-commit off is: switch it on around the
// call). Nothing is written when any line is refused or on a dry run; otherwise
// one prepared INSERT per definition, then one commit. A database failure
// raises AppError with the server's message, and everything is rolled back.
class DefinitionCsvImport {
public:
    // AppError when the file cannot be read.
    static DefinitionImportResult run(const QSqlDatabase& database, const QString& path,
                                      bool dryRun);
    static DefinitionImportResult runOnBytes(const QSqlDatabase& database, const QByteArray& bytes,
                                             bool dryRun);

    // Files above this are refused unread: 64 MiB holds some million definitions.
    static constexpr qint64 MaxFileSize = qint64(64) << 20;
};
