#include "ProbeTomListAction.h"

#include "CliContext.h"
#include "JsonPrinter.h"
#include "ProbeDatabaseRun.h"
#include "TextColumns.h"
#include "operations/TomListReading.h"
#include "reporting/ExportFilter.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportExporter.h"
#include "reporting/TFrListeRp.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The report file the options ask for; the last of each option decides.
struct ReportRequest {
    bool formatGiven = false;
    bool fileGiven = false;
    std::optional<ExportFormat> format;
    QString file;
};

ReportRequest requestOf(const VerbArguments& arguments) {
    ReportRequest request;
    for (const VerbArguments::Option& option : arguments.options()) {
        if (option.name == QLatin1String("format")) {
            request.formatGiven = true;
            request.format = ExportFormats::byName(option.value);
        } else if (option.name == QLatin1String("o") || option.name == QLatin1String("output")) {
            request.fileGiven = true;
            request.file = option.value;
        }
    }
    return request;
}

QJsonValue sicilJson(const ListeRow& row) {
    return row.sicil ? QJsonValue(*row.sicil) : QJsonValue();
}

QJsonArray rowsJson(const TomListReadingResult& result) {
    QJsonArray rows;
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
bool writeReport(CliContext& context, TFrZData& data, const ReportRequest& request,
                 QStringList& files) {
    const std::shared_ptr<const ReportDocument> report = TFrListeRp::prepare(data.ZCon());
    const ExportFormat format = *request.format;
    const ExportOutcome outcome =
        ReportExporter::write(*report, format, ExportFilter::fileNameFor(request.file, format));
    if (!outcome.ok) {
        context.err << outcome.error << Qt::endl;
        return false;
    }
    files = outcome.files;
    return true;
}

} // namespace

QList<QCommandLineOption> ProbeTomListAction::options() {
    return {{QStringLiteral("format"),
             QStringLiteral("tom-list: raporu bu biçimde yazar (%1)")
                 .arg(ExportFormats::names().join(QStringLiteral("|"))),
             QStringLiteral("BİÇİM")},
            {{QStringLiteral("o"), QStringLiteral("output")},
             QStringLiteral("tom-list: raporun yazılacağı dosya (-o)"),
             QStringLiteral("DOSYA")}};
}

QString ProbeTomListAction::refusal(const QString& action, const VerbArguments& arguments) {
    const ReportRequest request = requestOf(arguments);
    if (action != QLatin1String("tom-list"))
        return request.formatGiven || request.fileGiven
                   ? QStringLiteral("--format ve -o yalnız tom-list ile kullanılır.")
                   : QString();
    if (request.formatGiven != request.fileGiven)
        return QStringLiteral("--format ile -o birlikte verilmeli.");
    if (request.formatGiven && !request.format)
        return QStringLiteral("Bilinmeyen biçim; şunlardan biri verilmeli: %1.")
            .arg(ExportFormats::names().join(QStringLiteral(", ")));
    if (request.fileGiven && request.file.isEmpty())
        return QStringLiteral("-o için bir dosya adı gerekli.");
    return QString();
}

int ProbeTomListAction::run(CliContext& context, const QString& serialPort,
                            const VerbArguments& arguments) {
    const ReportRequest request = requestOf(arguments);
    ProbeDatabaseRun run(context);
    ProbeExchange* link = run.open(serialPort);
    if (!link)
        return 1;
    const TomListReadingResult result = TomListReading(run.data(), run.prompt()).run(*link);
    if (result.outcome != TomListReadingOutcome::Read &&
        result.outcome != TomListReadingOutcome::EntryFailed)
        return 1; // nothing was read; the operator has been told why
    QStringList files;
    const bool written =
        !result.succeeded() || !request.format || writeReport(context, run.data(), request, files);
    print(context, result, files);
    return result.succeeded() && written ? 0 : 1;
}
