/*
 * Empties the probe from the command line: it asks for consent, prepares the log folder, opens the
 * link, runs the clearing and reports the result. Each step ends the command when it fails, so the
 * probe is not reached without `--yes` or without a folder for the backup file.
 */
#include "ClearCommand.h"

#include "OperationReport.h"
#include "ProbeLinkOpener.h"
#include "StepProgressPrompt.h"
#include "TerminalPrompt.h"
#include "operations/ProbeClearing.h"

QString ClearCommand::summary() const {
    return QStringLiteral("--yes: Vardelon'deki kayıtları yedek dosyasına yazıp siler "
                          "([--usb] USB, --serial PORT seri yuva)");
}

QString ClearCommand::synopsis() const {
    return QStringLiteral("[--json] --yes clear [--usb | --serial PORT]");
}

QList<QCommandLineOption> ClearCommand::options() const {
    return ProbeLinkOpener::options();
}

// The link options get their own message first; problems they do not answer fall back to the
// general refusal.
QString ClearCommand::refusal(const ArgumentProblem& problem, const QStringList& arguments) const {
    return ProbeLinkOpener::refusal(name(), QStringLiteral("[--usb | --serial PORT] --yes"),
                                    problem)
        .value_or(CliCommand::refusal(problem, arguments));
}

int ClearCommand::run(CliContext& context, const VerbArguments& arguments) {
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
    ProbeLinkOpener opener(ProbeLinkOpener::serialPort(arguments), prompt);
    // The link is a plain pointer obtained from `opener`, which therefore stays in scope until the
    // clearing is over.
    ProbeExchange* link = opener.exchange();
    if (!link)
        return 1;
    const ProbeClearingResult result = ProbeClearing(prompt).run(*link);
    if (result.outcome == ProbeClearingOutcome::StatusFailed)
        context.err << "Vardelon'in durumu okunamadı; hiçbir kayıt silinmedi." << Qt::endl;
    // Printed after a failure too, so that the record count and backup file are shown even when
    // the probe was not cleared.
    OperationReport()
        .add("records", QStringLiteral("Kayıt sayısı"), result.records)
        .add("backupFile", QStringLiteral("Yedek dosyası"), result.backupFile)
        .add("cleared", QStringLiteral("Vardelon'deki kayıtlar silindi"), result.cleared)
        .print(context);
    const bool nothingToDo = result.outcome == ProbeClearingOutcome::NoRecords;
    return result.succeeded() || nothingToDo ? 0 : 1;
}
