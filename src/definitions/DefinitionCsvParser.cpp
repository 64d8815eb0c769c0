/*
 * Turns the bytes of a CSV file into a list of definitions and a list of refused lines. The first
 * record fixes which column holds which field, and a faulty header ends the work before a
 * definition is read. A later record that is not blank passes two stages: the row reader judges it
 * alone, then FileDuplicates compares it with the lines accepted so far. The second stage runs
 * only when the first finds nothing, so a record ends up in exactly one of the two lists.
 */
#include "DefinitionCsvParser.h"

#include "CsvReader.h"
#include "DefinitionCsvColumns.h"
#include "DefinitionRowReader.h"

#include <QHash>
#include <utility>

namespace {

// The lines that first gave each key and TOMID, to refuse the lines that repeat them.
class FileDuplicates {
public:
    // The reasons `definition` repeats an earlier line; remembers its keys otherwise.
    QStringList check(const ImportedDefinition& definition) {
        QStringList reasons;
        // A definition without "No" has no key yet, so several such lines may share a kind without
        // counting as repeats.
        if (definition.sicil > 0) {
            const int first = keys_.value({definition.tip, definition.sicil}, 0);
            if (first > 0)
                reasons.append(
                    QStringLiteral("Aynı Tür ve No dosyanın %1. satırında da var").arg(first));
        }
        // Plain equality is enough here: the row reader has already brought IDs to one form, so
        // "1a2b3c4d" and "00001A2B3C4D" both arrive as "00001A2B3C4D".
        if (!definition.tomId.isEmpty()) {
            const int first = tomIds_.value(definition.tomId, 0);
            if (first > 0)
                reasons.append(QStringLiteral("Aynı ID dosyanın %1. satırında da var").arg(first));
        }
        if (reasons.isEmpty())
            remember(definition);
        return reasons;
    }

private:
    void remember(const ImportedDefinition& definition) {
        if (definition.sicil > 0)
            keys_.insert({definition.tip, definition.sicil}, definition.line);
        if (!definition.tomId.isEmpty())
            tomIds_.insert(definition.tomId, definition.line);
    }

    QHash<std::pair<int, qint64>, int> keys_;
    QHash<QString, int> tomIds_;
};

void refuse(DefinitionCsvContent& content, int line, const QStringList& reasons) {
    for (const QString& reason : reasons)
        content.refusals.append({line, reason});
}

void readRecords(const QList<CsvRecord>& records, const DefinitionCsvColumns& columns,
                 DefinitionCsvContent& content) {
    FileDuplicates duplicates;
    // Starts at 1 because record 0 is the header.
    for (qsizetype i = 1; i < records.size(); ++i) {
        const CsvRecord& record = records.at(i);
        if (DefinitionRowReader::isBlank(record))
            continue;
        DefinitionRowReader::Outcome outcome = DefinitionRowReader::read(record, columns);
        if (outcome.reasons.isEmpty())
            outcome.reasons = duplicates.check(outcome.definition);
        if (outcome.reasons.isEmpty())
            content.definitions.append(outcome.definition);
        else
            refuse(content, record.line, outcome.reasons);
    }
}

} // namespace

DefinitionCsvContent DefinitionCsvParser::parse(const QByteArray& bytes) {
    DefinitionCsvContent content;
    const QList<CsvRecord> records = CsvReader::read(bytes);
    if (records.isEmpty()) {
        refuse(content, 1, {QStringLiteral("Dosya boş: başlık satırı yok")});
        return content;
    }
    const DefinitionCsvColumns columns(records.first().fields);
    content.unknownColumns = columns.unknownCaptions();
    if (!columns.problems().isEmpty()) {
        refuse(content, records.first().line, columns.problems());
        return content;
    }
    readRecords(records, columns, content);
    return content;
}
