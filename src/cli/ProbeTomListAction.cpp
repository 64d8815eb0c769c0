/*
 * Reads the probe's TOM list, prints its rows and, if asked, writes the report file.
 * ProbeDatabaseRun supplies the link, the databases and the prompt; the reading fills LISTE, and
 * the report is prepared from that table, not from the rows in memory, so the order of the two
 * steps matters. The file is written before anything is printed because the printed result names
 * the files. A partial reading is still printed, but ends with exit code 1.
 */
#include "ProbeTomListAction.h"

#include "CliContext.h"
#include "JsonPrinter.h"
#include "ProbeDatabaseRun.h"
#include "ReportFileRequest.h"
#include "TextColumns.h"
#include "operations/TomListReading.h"
#include "reporting/ReportDocument.h"
#include "reporting/TFrListeRp.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// An absent SICIL becomes a JSON null, so it cannot be mistaken for 0; rowsText() shows "-" for
// the same case.
QJsonValue sicilJson(const ListeRow& row) {
    return row.sicil ? QJsonValue(*row.sicil) : QJsonValue();
}

QJsonArray rowsJson(const TomListReadingResult& result) {
    QJsonArray rows;
    // The array follows the order of result.rows. `position` carries the entry's place in the
    // probe's own list, which that order no longer shows.
    for (const TomListEntry& entry : result.rows)
        rows.append(QJsonObject{{"position", entry.position},
                                {"TOMID", entry.row.tomId},
                                {"TIP", entry.row.tip},
                                {"SICIL", sicilJson(entry.row)},
                                {"AD", entry.row.ad},
                                {"TIPAD", entry.row.tipAd}});
    return rows;
}

QString rowsText(const TomListReadingResult& result) {
    // The headings are the first line of the table, so they are laid out together with the rows.
    // Each row must list its cells in this same order.
    QList<QStringList> lines = {{QStringLiteral("Sıra"), QStringLiteral("TOMID"),
                                 QStringLiteral("TIP"), QStringLiteral("SICIL"),
                                 QStringLiteral("AD"), QStringLiteral("TIPAD")}};
    for (const TomListEntry& entry : result.rows)
        lines.append({QString::number(entry.position), entry.row.tomId,
                      QString::number(entry.row.tip),
                      entry.row.sicil ? QString::number(*entry.row.sicil) : QStringLiteral("-"),
                      entry.row.ad, entry.row.tipAd});
    return TextColumns::format(lines);
}

void print(CliContext& context, const TomListReadingResult& result, const QStringList& files) {
    // Only the JSON form carries entries, read, clamped and complete. In text form a partial list
    // looks like a whole one, and the exit code tells them apart.
    if (context.json) {
        JsonPrinter::print(context.out, QJsonObject{{"entries", result.entries},
                                                    {"read", result.read},
                                                    {"clamped", result.clamped},
                                                    {"complete", result.succeeded()},
                                                    {"rows", rowsJson(result)},
                                                    {"files", QJsonArray::fromStringList(files)}});
        return;
    }
    context.out << rowsText(result);
    for (const QString& file : files)
        context.out << QStringLiteral("Yazılan dosya: ") << file << '\n';
}

// The report prepared from LISTE and written; false after telling why.
bool writeReport(CliContext& context, TFrZData& data, const ReportFileRequest& request,
                 QStringList& files) {
    // Takes nothing from the reading's result: it sees what LISTE holds now, so it may only be
    // called after a reading that succeeded.
    const std::shared_ptr<const ReportDocument> report = TFrListeRp::prepare(data.ZCon());
    const std::optional<QStringList> written = request.write(context, *report);
    // `files` is changed only when the writing succeeded; after a failure it stays empty and no
    // file is named in the output.
    if (written)
        files = *written;
    return written.has_value();
}

} // namespace

QList<QCommandLineOption> ProbeTomListAction::options() {
    return ReportFileRequest::options(QStringLiteral("tom-list: "));
}

QString ProbeTomListAction::refusal(const QString& action, const VerbArguments& arguments) {
    const ReportFileRequest request = ReportFileRequest::of(arguments);
    // For other actions only the presence of the options matters; whether the format and file fit
    // together is asked for tom-list alone.
    if (action != QLatin1String("tom-list"))
        return request.given() ? QStringLiteral("--format ve -o yalnız tom-list ile kullanılır.")
                               : QString();
    return request.problem();
}

int ProbeTomListAction::run(CliContext& context, const QString& serialPort,
                            const VerbArguments& arguments) {
    const ReportFileRequest request = ReportFileRequest::of(arguments);
    ProbeDatabaseRun run(context);
    ProbeExchange* link = run.open(serialPort);
    if (!link)
        return 1;
    const TomListReadingResult result = TomListReading(run.data(), run.prompt()).run(*link);
    // EntryFailed goes on: the rows it does have are worth printing, even though the run is not a
    // success.
    if (result.outcome != TomListReadingOutcome::Read &&
        result.outcome != TomListReadingOutcome::EntryFailed)
        return 1; // nothing was read; the operator has been told why
    QStringList files;
    // Evaluated left to right. A reading that did not succeed, or a run without report options,
    // counts as written and skips writeReport(); only a complete reading with a request produces a
    // file. A partial list thus never becomes a report.
    const bool written =
        !result.succeeded() || !request.given() || writeReport(context, run.data(), request, files);
    print(context, result, files);
    // && binds tighter than ?:, so 0 needs both the reading and the writing. A failed writing
    // gives 1 although the list has just been printed.
    return result.succeeded() && written ? 0 : 1;
}
