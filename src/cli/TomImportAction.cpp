/*
 * Hands one CSV path to DefinitionCsvImport and reports what came back. Refused lines and unread
 * columns go to stderr as messages, and again, with the counts, into the JSON fields given to the
 * printer.
 */
#include "TomImportAction.h"

#include "DefinitionRowsPrinter.h"
#include "definitions/DefinitionCsvImport.h"
#include "storage/TFrZData.h"

std::optional<int> TomImportAction::take(CliContext& context, const QStringList& values,
                                         const VerbArguments& arguments) {
    if (values.size() != 1) {
        context.err << "tom import bir CSV dosyası ister: tom import DOSYA.csv [--dry-run]."
                    << Qt::endl;
        return UsageExitCode;
    }
    path_ = values.first();
    // `dry-run` is the one option this action names, so the presence of an option is enough.
    // Another name added to `optionNames` would switch the dry run on too, unless this test
    // compared names.
    dryRun_ = !arguments.options().isEmpty();
    return std::nullopt;
}

int TomImportAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    // The import keeps its checks and writes in one transaction of its own,
    // which it cannot begin inside the one ZCon holds open.
    data.setMainAutoCommit(true);
    const DefinitionImportResult result = DefinitionCsvImport::run(data.ZCon(), path_, dryRun_);
    QJsonArray refusals;
    for (const DefinitionRefusal& refusal : result.refusals) {
        context.err << "Satır " << refusal.line << ": " << refusal.reason << '\n';
        refusals.append(QJsonObject{{QStringLiteral("line"), refusal.line},
                                    {QStringLiteral("reason"), refusal.reason}});
    }
    if (!result.unknownColumns.isEmpty())
        context.err << "Okunmayan sütunlar: " << result.unknownColumns.join(QStringLiteral(", "))
                    << '\n';
    if (!result.refusals.isEmpty())
        context.err << "Dosyada " << result.refusals.size()
                    << " satır kabul edilmedi; hiçbir tanım kaydedilmedi." << '\n';
    // The messages above end in '\n', which does not flush as Qt::endl does; flushing here puts
    // them out before the result is printed.
    context.err.flush();
    QString text = QStringLiteral("Kabul edilen: %1\nKaydedilen: %2\n")
                       .arg(result.accepted)
                       .arg(result.stored);
    DefinitionRowsPrinter::print(
        context,
        {{QStringLiteral("accepted"), result.accepted},
         {QStringLiteral("stored"), result.stored},
         {QStringLiteral("dryRun"), dryRun_},
         {QStringLiteral("refusals"), refusals},
         {QStringLiteral("unknownColumns"), QJsonArray::fromStringList(result.unknownColumns)}},
        text);
    // Refused lines alone decide the exit code: unknown columns with no refusal still give 0.
    return result.refusals.isEmpty() ? 0 : 1;
}
