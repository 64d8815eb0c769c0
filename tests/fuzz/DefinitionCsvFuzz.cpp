// A definition import file comes from a spreadsheet or a hand edit. Whatever its
// bytes, reading it must neither crash nor hang, and what it gives must keep
// the promises the database relies on:
//  - records start on lines that only grow, none beyond the file's last line;
//  - every definition has a kind of 1 to 4, no number or one from 1 to
//    16 777 215, texts within their columns' lengths and a TOMID of "0000" and
//    eight upper-case hexadecimal digits or none;
//  - no two definitions share a kind and number or a TOMID;
//  - refusals come in line order, on lines of the file, and no line is both
//    taken and refused.
#include "definitions/CsvReader.h"
#include "definitions/DefinitionCsvParser.h"

#include <QRegularExpression>
#include <QSet>

#include <cstdlib>
#include <utility>

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

int lastLineOf(const QByteArray& bytes) {
    return 1 + int(bytes.count('\n') + bytes.count('\r'));
}

void checkRecords(const QByteArray& bytes) {
    int previous = 0;
    for (const CsvRecord& record : CsvReader::read(bytes)) {
        check(record.line > previous && record.line <= lastLineOf(bytes));
        check(!record.fields.isEmpty());
        previous = record.line;
    }
}

void checkDefinition(const ImportedDefinition& definition) {
    static const QRegularExpression tomId(QStringLiteral("^0000[0-9A-F]{8}$"));
    check(definition.tip >= 1 && definition.tip <= 4);
    check(definition.sicil >= 0 && definition.sicil <= ImportedDefinition::MaxSicil);
    check(definition.ad.size() <= 40 && definition.tel.size() <= 15);
    check(definition.adres.size() <= 100 && definition.aciklama.size() <= 50);
    check(definition.tomId.isEmpty() || tomId.match(definition.tomId).hasMatch());
}

void checkContent(const QByteArray& bytes, const DefinitionCsvContent& content) {
    QSet<std::pair<int, qint64>> keys;
    QSet<QString> tomIds;
    QSet<int> lines;
    int previous = 1;
    for (const ImportedDefinition& definition : content.definitions) {
        checkDefinition(definition);
        check(definition.line > previous && definition.line <= lastLineOf(bytes));
        previous = definition.line;
        lines.insert(definition.line);
        if (definition.sicil > 0) {
            check(!keys.contains({definition.tip, definition.sicil}));
            keys.insert({definition.tip, definition.sicil});
        }
        if (!definition.tomId.isEmpty()) {
            check(!tomIds.contains(definition.tomId));
            tomIds.insert(definition.tomId);
        }
    }
    int refusedLine = 1;
    for (const DefinitionRefusal& refusal : content.refusals) {
        check(refusal.line >= refusedLine && refusal.line <= lastLineOf(bytes));
        check(!refusal.reason.isEmpty() && !lines.contains(refusal.line));
        refusedLine = refusal.line;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkRecords(bytes);
    checkContent(bytes, DefinitionCsvParser::parse(bytes));
    return 0;
}
