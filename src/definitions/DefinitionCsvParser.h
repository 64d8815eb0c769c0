#pragma once

#include "ImportedDefinition.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// What a definition import file says, judged without the database.
struct DefinitionCsvContent {
    // Lines that pass every check of the file, in file order.
    QList<ImportedDefinition> definitions;
    // Lines that do not, in line order; a line may be refused for several reasons.
    QList<DefinitionRefusal> refusals;
    // Header captions no field answers to; their columns are not read.
    QStringList unknownColumns;
};

// The first step of a definition import, on the file's bytes (CsvReader's
// encodings, separators and quotes): the header record names the columns
// (DefinitionCsvColumns), every later record is a definition (DefinitionRowReader)
// unless it is blank. A file with no header, or a header without "Tür" or with a
// field twice, is refused at line 1 and none of its records is read. The same
// "Tür" and "No", or the same "ID", on a second line refuses that line, naming
// the first.
class DefinitionCsvParser {
public:
    static DefinitionCsvContent parse(const QByteArray& bytes);
};
