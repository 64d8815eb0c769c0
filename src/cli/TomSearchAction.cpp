/*
 * Runs one definition search and prints the rows found. `take` puts the text and the field into
 * `search_`, refusing a field it does not know, and `run` turns the SQL rows into
 * DefinitionRecords so that they print like those of the other tom actions.
 */
#include "TomSearchAction.h"

#include "DefinitionRowsPrinter.h"
#include "storage/TFrZData.h"

#include <QSqlRecord>
#include <QtMath>

namespace {

// SICIL is read as a double and rounded, so 41.9999 becomes 42 where a plain cast would give 41.
// TOMID loses its surrounding spaces.
DefinitionRecord recordOf(const QSqlRecord& row) {
    const auto text = [&](const char* column) {
        return row.value(QLatin1String(column)).toString();
    };
    // The values are matched to DefinitionRecord's members by position, so their order here must
    // follow the order there.
    return {row.value(QStringLiteral("TIP")).toInt(),
            qRound(row.value(QStringLiteral("SICIL")).toDouble()),
            text("AD"),
            text("TOMID").trimmed(),
            text("TEL"),
            text("ADRES"),
            text("ACIKLAMA"),
            text("FOTO")};
}

} // namespace

std::optional<int> TomSearchAction::take(CliContext& context, const QStringList& values,
                                         const VerbArguments& arguments) {
    // An empty text is still one word, so `tom search ""` passes this test, while `tom search`
    // alone does not.
    if (values.size() != 1) {
        context.err << "tom search bir arama metni ister (hepsi için \"\")." << Qt::endl;
        return UsageExitCode;
    }
    search_.setText(values.first());
    for (const VerbArguments::Option& option : arguments.options()) {
        if (!search_.setLabel(option.value)) {
            context.err << "Bilinmeyen arama alanı: '" << option.value << "' ("
                        << DefinitionSearch::sortedLabels().join(QStringLiteral(", ")) << ")."
                        << Qt::endl;
            return UsageExitCode;
        }
    }
    return std::nullopt;
}

int TomSearchAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    QList<DefinitionRecord> found;
    for (const QSqlRecord& row : search_.rows(data.ZCon()))
        found.append(recordOf(row));
    DefinitionRowsPrinter::print(
        context,
        {{QStringLiteral("field"), search_.label()},
         {QStringLiteral("text"), search_.text()},
         {QStringLiteral("definitions"), DefinitionRowsPrinter::json(found)},
         {QStringLiteral("count"), int(found.size())}},
        DefinitionRowsPrinter::table(found) + QStringLiteral("\nBulunan: %1\n").arg(found.size()));
    return 0;
}
