#include "ClearCommand.h"

#include "CliContext.h"
#include "OperationReport.h"
#include "ProbeLinkOpener.h"
#include "StepProgressPrompt.h"
#include "TerminalPrompt.h"
#include "operations/ProbeClearing.h"

namespace {

QString parseOptions(const QStringList& arguments, QString& serialPort) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString problem;
        if (!ProbeLinkOpener::takeOption(arguments, i, serialPort, problem))
            return QStringLiteral("clear için bilinmeyen seçenek: %1 ([--usb | --serial PORT] "
                                  "--yes)")
                .arg(arguments[i]);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

} // namespace

int ClearCommand::run(CliContext& context) {
    QString serialPort;
    const QString problem = parseOptions(context.arguments, serialPort);
    if (!problem.isEmpty()) {
        context.err << problem << Qt::endl;
        return UsageExitCode;
    }
    if (!context.assumeYes) {
        context.err << "Vardelon'deki kayıtlar yalnızca yedek dosyasına yazılıp silinir ve geri "
                       "alınamaz; silmek için --yes verin."
                    << Qt::endl;
        return UsageExitCode;
    }
    if (!openLogFolder(context))
        return 1;
    TerminalPrompt terminal(context.assumeYes, context.json);
    StepProgressPrompt prompt(terminal);
    ProbeLinkOpener opener(serialPort, prompt);
    ProbeExchange* link = opener.exchange();
    if (!link)
        return 1;
    const ProbeClearingResult result = ProbeClearing(prompt).run(*link);
    if (result.outcome == ProbeClearingOutcome::StatusFailed)
        context.err << "Vardelon'in durumu okunamadı; hiçbir kayıt silinmedi." << Qt::endl;
    OperationReport()
        .add("records", QStringLiteral("Kayıt sayısı"), result.records)
        .add("backupFile", QStringLiteral("Yedek dosyası"), result.backupFile)
        .add("cleared", QStringLiteral("Vardelon'deki kayıtlar silindi"), result.cleared)
        .print(context);
    const bool nothingToDo = result.outcome == ProbeClearingOutcome::NoRecords;
    return result.succeeded() || nothingToDo ? 0 : 1;
}
