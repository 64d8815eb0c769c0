/*
 * Runs the three record-log actions, each on its own TFrZData and each printing its own result.
 * import refreshes the log database and then fills it from the backup files; list and rebuild
 * refuse to start when a local log database is missing, since they work on what an import left
 * there. Both open the same list query, whose rows list prints and rebuild passes on to the
 * transfer. An AppError thrown on the way is not caught here.
 */
#include "RecordsCommand.h"

#include "CliDatabase.h"
#include "JsonPrinter.h"
#include "TerminalPrompt.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/AppPaths.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "core/TurkishFormat.h"
#include "logs/LogWorkingCopy.h"
#include "logs/RecordLogImport.h"
#include "logs/RecordLogList.h"
#include "logs/RecordLogTransfer.h"
#include "storage/DatabaseLocation.h"
#include "storage/Dataset.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonObject problemObject(const BackupSlotProblem& problem) {
    return {{QStringLiteral("file"), problem.fileName},
            {QStringLiteral("slot"), problem.slot},
            {QStringLiteral("reason"), problem.reason}};
}

// One list row: name, type, time, TOM ID, backup file.
QStringList listRow(const Dataset& qryLog, int row) {
    // The order of these five columns is a contract with listObject, which picks them by position:
    // row[3] is DOSYAADI and row[4] is DOSYA_ADI, two different fields.
    return {qryLog.value(row, QStringLiteral("AdStr")).toString(),
            qryLog.value(row, QStringLiteral("Tur")).toString(),
            TurkishFormat::dateTimeText(qryLog.value(row, QStringLiteral("ZAMAN")).toDateTime()),
            qryLog.value(row, QStringLiteral("DOSYAADI")).toString().trimmed(),
            qryLog.value(row, QStringLiteral("DOSYA_ADI")).toString().trimmed()};
}

QJsonObject listObject(const QStringList& row) {
    return {{QStringLiteral("name"), row[0]},
            {QStringLiteral("type"), row[1]},
            {QStringLiteral("time"), row[2]},
            {QStringLiteral("id"), row[3]},
            {QStringLiteral("file"), row[4]}};
}

} // namespace

QString RecordsCommand::summary() const {
    return QStringLiteral("kayıt günlüğü: import yedek dosyalarını okur, list listeler, "
                          "rebuild bu yılın tablosunun kopyasını kurar");
}

QString RecordsCommand::synopsis() const {
    return QStringLiteral("[--json] records import|list|rebuild");
}

QList<QPair<QString, QString>> RecordsCommand::words() const {
    return {{QStringLiteral("import"),
             QStringLiteral("günlük veritabanını yeniden kurar, log klasöründeki yedek "
                            "dosyalarını okur; dosya ve kayıt sayısını yazar")},
            {QStringLiteral("list"),
             QStringLiteral("okunan kayıtları ad, tür, zaman, TOM ID ve yedek dosyasıyla yazar")},
            {QStringLiteral("rebuild"),
             QStringLiteral("listeyi günlük veritabanında bu yılın tablosunun kopyasına aktarır; "
                            "aktarılan ve atlanan satırları yazar")}};
}

// Whatever was wrong with the arguments, the answer is the usage line; both parameters are
// ignored.
QString RecordsCommand::refusal(const ArgumentProblem&, const QStringList&) const {
    return usageLine();
}

int RecordsCommand::run(CliContext& context, const VerbArguments& arguments) {
    const QStringList words = arguments.words();
    // value(0) yields an empty string when no word was typed, so the condition below can cover a
    // missing, an extra and an unknown word at once.
    const QString action = words.value(0);
    if (words.size() != 1 ||
        !QStringList{QStringLiteral("import"), QStringLiteral("list"), QStringLiteral("rebuild")}
             .contains(action)) {
        context.err << usageLine() << Qt::endl;
        return UsageExitCode;
    }
    // Done once here, after the words are accepted and before an action opens a database.
    FirebirdEnvironment::prepare();
    if (action == QLatin1String("import"))
        return runImport(context);
    if (action == QLatin1String("list"))
        return runList(context);
    // rebuild is what remains: an action added to the list above without its own branch would end
    // up here.
    return runRebuild(context);
}

void RecordsCommand::connectExistingLog(TFrZData& data) {
    const QString path = AppConfig.VeriTabani + LogDbName;
    // A remote path cannot be looked up in the local file system, so only local ones are checked;
    // a remote database that is missing shows up in connectLog at the earliest.
    if (!DatabaseLocation::parse(path).isRemote() && !QFileInfo::exists(path)) {
        throw AppError(QStringLiteral("Günlük veritabanı yok (%1): önce \"records import\" "
                                      "çalıştırın.")
                           .arg(path));
    }
    data.connectLog();
}

int RecordsCommand::runImport(CliContext& context) {
    TerminalPrompt prompt(context.assumeYes);
    CliDatabase database(prompt);
    TFrZData& data = database.data();
    LogFolder = AppPaths::logFolder();
    // The order matters: the refresh makes the log database anew, so it must precede the import,
    // whose rows it would otherwise wipe.
    LogWorkingCopy::refresh(data);
    const RecordLogImportResult result = RecordLogImport(data, prompt).run();
    if (context.json) {
        QJsonArray skipped;
        for (const BackupSlotProblem& problem : result.skipped)
            skipped.append(problemObject(problem));
        JsonPrinter::print(context.out, QJsonObject{{QStringLiteral("files"), result.files},
                                                    {QStringLiteral("rows"), result.rows},
                                                    {QStringLiteral("skipped"), skipped}});
        return 0;
    }
    for (const BackupSlotProblem& problem : result.skipped)
        context.err << "Atlandı: " << problem.text() << '\n';
    // Flushed before the totals are written, so the skipped slots come ahead of them where both
    // streams share a terminal. Skipped slots do not change the exit code.
    context.err.flush();
    context.out << "Dosya: " << result.files << '\n' << "Kayıt: " << result.rows << '\n';
    return 0;
}

int RecordsCommand::runList(CliContext& context) {
    TFrZData data;
    connectExistingLog(data);
    RecordLogImport::ensureLogTable(data.ZConLog());
    Dataset qryLog(Dataset::Kind::Query);
    RecordLogList recordLog(qryLog);
    recordLog.open(data.ZConLog());
    QJsonArray rows;
    for (int row = 0; row < qryLog.recordCount(); ++row) {
        const QStringList columns = listRow(qryLog, row);
        if (context.json)
            rows.append(listObject(columns));
        else
            context.out << columns.join(QLatin1Char('\t')) << '\n';
    }
    // The array is printed once, after the loop, so an empty list still gives a JSON document,
    // while the text form then prints nothing.
    if (context.json)
        JsonPrinter::print(context.out, rows);
    return 0;
}

// Connects to the log first, so a missing import stops the run before OpenDatabases is called.
int RecordsCommand::runRebuild(CliContext& context) {
    TFrZData data;
    connectExistingLog(data);
    // Chooses this year's table, as the desktop program's start does.
    data.OpenDatabases(TFrZData::MissingDatabase::Refuse);
    RecordLogImport::ensureLogTable(data.ZConLog());
    Dataset qryLog(Dataset::Kind::Query);
    RecordLogList recordLog(qryLog);
    recordLog.open(data.ZConLog());
    // One progress line per row would bury the result: the rebuild reports at the end.
    SilentPrompt quiet;
    const RecordLogTransferResult result =
        RecordLogTransfer(data, quiet).run(qryLog, RecordLogImport::rebuildTableName());
    if (context.json) {
        JsonPrinter::print(context.out,
                           QJsonObject{{QStringLiteral("stored"), result.stored},
                                       {QStringLiteral("skipped"), result.skipped},
                                       {QStringLiteral("firstError"), result.firstError}});
        return 0;
    }
    // Skipped rows are not treated as a failure: with 8 stored and 2 skipped, the first error goes
    // to stderr, both counts go to stdout and the exit code is 0.
    if (result.skipped > 0)
        context.err << "İlk hata: " << result.firstError << Qt::endl;
    context.out << "Aktarılan: " << result.stored << '\n' << "Atlanan: " << result.skipped << '\n';
    return 0;
}
