/*
 * Runs the patrol-record download from the command line and turns its result into a report and an
 * exit code. take() stores the port and the clearing choice in the object, and runOn() uses them
 * later, once prepare() has dealt with the log folder. The link is obtained first, then
 * PatrolDownload does the transfer, and whatever it returns is reported, even after a failure.
 */
#include "DownloadCommand.h"

#include "OperationReport.h"
#include "ProbeLinkOpener.h"
#include "core/AppConfig.h"
#include "operations/PatrolDownload.h"
#include "storage/TFrZData.h"

namespace {

// The failures the link may have passed over in silence (a probe already gone
// is not told again), said once more so a scheduled run never fails mutely.
QString failureNote(PatrolDownloadOutcome outcome) {
    // An empty text means there is nothing to add. Outcomes without a case of their own, NoRecords
    // among them, end there.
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
    // The order of the calls is the order of the lines in the text form. With --json the keys are
    // sorted by QJsonObject instead, so scripts should go by key.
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

QString DownloadCommand::summary() const {
    return QStringLiteral("Vardelon'deki devriye kayıtlarını bu yılın tablolarına aktarır, yedek "
                          "dosyasını yazar ([--usb] USB, --serial PORT seri yuva; [--keep] "
                          "silmez, [--clear] siler, yoksa ayarlardaki OtoSil)");
}

QString DownloadCommand::synopsis() const {
    return QStringLiteral("[--json] [--yes] download [--usb | --serial PORT] [--keep | --clear]");
}

QList<QCommandLineOption> DownloadCommand::options() const {
    return ProbeLinkOpener::options() +
           QList<QCommandLineOption>{
               {QStringLiteral("keep"), QStringLiteral("aktarılan kayıtları Vardelon'de bırakır")},
               {QStringLiteral("clear"),
                QStringLiteral("aktarılan kayıtları Vardelon'den siler (ikisi de verilmezse "
                               "ayarlardaki OtoSil karar verir)")}};
}

QString DownloadCommand::refusal(const ArgumentProblem& problem,
                                 const QStringList& arguments) const {
    // The link opener gets the first say, and its text wins when it has one. The argument of
    // value_or is evaluated either way, so the base class's refusal is called on each pass and
    // must stay free of side effects.
    return ProbeLinkOpener::refusal(
               name(), QStringLiteral("[--usb | --serial PORT] [--keep | --clear]"), problem)
        .value_or(CliCommand::refusal(problem, arguments));
}

std::optional<int> DownloadCommand::take(CliContext&, const VerbArguments& arguments) {
    serialPort_ = ProbeLinkOpener::serialPort(arguments);
    // Each match overwrites the one before, so "--clear --keep" ends with false. With neither
    // option clearAfter_ stays unset, which is a third state and not the same as false.
    for (const VerbArguments::Option& option : arguments.options()) {
        if (option.name == QLatin1String("keep"))
            clearAfter_ = false;
        else if (option.name == QLatin1String("clear"))
            clearAfter_ = true;
    }
    return std::nullopt;
}

bool DownloadCommand::prepare(CliContext& context) {
    return openLogFolder(context);
}

int DownloadCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    ProbeLinkOpener opener(serialPort_, prompt);
    ProbeExchange* link = opener.exchange();
    // Without a link nothing has been transferred, so the run ends with 1 and prints no counts.
    if (!link)
        return 1;
    const PatrolDownloadResult result =
        PatrolDownload(data, prompt).run(*link, clearAfter_.value_or(AppConfig.OtoSil >= 1));
    const QString note = failureNote(result.outcome);
    // The note goes to stderr, which keeps stdout clear for the report or the JSON object.
    if (!note.isEmpty())
        context.err << note << Qt::endl;
    report(context, result);
    const bool nothingToDo = result.outcome == PatrolDownloadOutcome::NoRecords;
    // The conditional binds more loosely than ||, so both tests together choose the code. A probe
    // with no records therefore ends with 0, and a scheduled run does not count it as a failure.
    return result.succeeded() || nothingToDo ? 0 : 1;
}
