#pragma once

#include "CsvReader.h"
#include "DefinitionCsvColumns.h"
#include "ImportedDefinition.h"

#include <QStringList>

// One record of a definition import file, checked on its own (against the
// database and the other lines is DefinitionCsvParser's and DefinitionCsvImport's):
//  - "Tür": 1 to 4 or a kind's name ("Kontrol Noktası", also "KONTROL NOKTASI" or
//    "kontrol noktasi"); required;
//  - "No": a whole number from 1 to 16 777 215 (SICIL, a FLOAT, stops counting by
//    one above); empty: the import gives the next free number;
//  - "İsim" at most 40 characters, "Telefon" 15, "Adres" 100, "Açıklama" 50
//    (the columns are WIN1254, one character a byte), and only characters that
//    Windows-1254 has, which the database could not store otherwise;
//  - "ID": the TOM, eight hexadecimal digits or "0000" and eight, either case;
//    empty: no TOM.
// Every fault of the record is a reason of its own.
class DefinitionRowReader {
public:
    struct Outcome {
        ImportedDefinition definition;
        QStringList reasons; // empty when the record is a definition
    };

    static Outcome read(const CsvRecord& record, const DefinitionCsvColumns& columns);
    // Whether every field of the record is blank: spreadsheets save empty rows
    // at the end of a sheet, which are no definitions and no faults.
    static bool isBlank(const CsvRecord& record);

private:
    DefinitionRowReader(const CsvRecord& record, const DefinitionCsvColumns& columns);
    void readTip();
    void readSicil();
    void readTexts();
    void readTomId();
    void checkExtraFields();
    QString text(DefinitionField field, int maxLength);

    const CsvRecord& record_;
    const DefinitionCsvColumns& columns_;
    Outcome outcome_;
};
