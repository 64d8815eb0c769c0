#include "DownloadCommand.h"

#include "CliContext.h"
#include "CliDatabase.h"
#include "OperationReport.h"
#include "ProbeLinkOpener.h"
#include "StepProgressPrompt.h"
#include "TerminalPrompt.h"
#include "core/AppConfig.h"
#include "operations/PatrolDownload.h"
#include "storage/TFrZData.h"

#include <optional>

namespace {

struct DownloadOptions {
    QString serialPort;
    std::optional<bool> clearAfter; // unset: AppConfig.OtoSil decides
};

QString parseOptions(const QStringList& arguments, DownloadOptions& options) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString problem;
        if (ProbeLinkOpener::takeOption(arguments, i, options.serialPort, problem)) {
            if (!problem.isEmpty())
                return problem;
        } else if (arguments[i] == QLatin1String("--keep")) {
            options.clearAfter = false;
        } else if (arguments[i] == QLatin1String("--clear")) {
            options.clearAfter = true;
        } else {
            return QStringLiteral("download için bilinmeyen seçenek: %1 ([--usb | --serial PORT] "
                                  "[--keep | --clear])")
                .arg(arguments[i]);
        }
    }
    return {};
}

// The failures the link may have passed over in silence (a probe already gone
// is not told again), said once more so a scheduled run never fails mutely.
QString failureNote(PatrolDownloadOutcome outcome) {
    switch (outcome) {
    case PatrolDownloadOutcome::StatusFailed:
        return QStringLiteral("Vardelon'in durumu okunamadı; hiçbir kayıt alınmadı.");
    case PatrolDownloadOutcome::ClockFailed:
        return QStringLiteral("Vardelon'in saati ayarlanamadı; kayıtlar veritabanına yazılmadı, "
                              "Vardelon'de duruyor.");
    default:
        return {};
    }
}

void report(CliContext& context, const PatrolDownloadResult& result) {
    OperationReport()
        .add("records", QStringLiteral("Kayıt sayısı"), result.records)
        .add("stored", QStringLiteral("Devriye kaydı olarak yazılan"), result.stored)
        .add("vehicleMovements", QStringLiteral("Araç hareketi olarak yazılan"),
             result.vehicleMovements)
        .add("skipped", QStringLiteral("Yazılmayan"), result.skipped)
        .add("alreadyStored", QStringLiteral("Daha önce yazılmış"), result.alreadyStored)
        .add("backupFile", QStringLiteral("Yedek dosyası"), result.backupFile)
        .add("cleared", QStringLiteral("Vardelon'deki kayıtlar silindi"), result.cleared)
        .print(context);
}

} // namespace

int DownloadCommand::run(CliContext& context) {
    DownloadOptions options;
    const QString problem = parseOptions(context.arguments, options);
    if (!problem.isEmpty()) {
        context.err << problem << Qt::endl;
        return UsageExitCode;
    }
    if (!openLogFolder(context))
        return 1;
    TerminalPrompt terminal(context.assumeYes, context.json);
    StepProgressPrompt prompt(terminal);
    CliDatabase database(prompt);
    TFrZData& data = database.data();
    ProbeLinkOpener opener(options.serialPort, prompt);
    ProbeExchange* link = opener.exchange();
    if (!link)
        return 1;
    const PatrolDownloadResult result =
        PatrolDownload(data, prompt).run(*link, options.clearAfter.value_or(AppConfig.OtoSil >= 1));
    const QString note = failureNote(result.outcome);
    if (!note.isEmpty())
        context.err << note << Qt::endl;
    report(context, result);
    const bool nothingToDo = result.outcome == PatrolDownloadOutcome::NoRecords;
    return result.succeeded() || nothingToDo ? 0 : 1;
}
