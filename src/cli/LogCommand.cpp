/*
 * Lists the operation log as tab-separated lines or a JSON array. take() lets only the word "show"
 * through, prepare() sets the LogFolder global, and runOn() rebuilds the LOG table and then reads
 * it back through the log connection. Entries go to stdout and the names of unreadable day files
 * to stderr, so a partial list is still printed but ends with exit code 1.
 */
#include "LogCommand.h"

#include "JsonPrinter.h"
#include "core/AppError.h"
#include "core/AppPaths.h"
#include "core/LogFolder.h"
#include "core/TurkishFormat.h"
#include "logs/OperationLogRow.h"
#include "logs/OperationLogTable.h"
#include "logs/OperationLogTexts.h"
#include "storage/StorageErrors.h"
#include "storage/TFrZData.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {

// The rows of LOG in the order they were inserted: the table has no key and is
// read right after the rebuild, so its natural order is the entries' order.
QList<OperationLogRow> logRows(const QSqlDatabase& log) {
    QSqlQuery query(log);
    // The rows are read once from first to last, so the query need not keep earlier ones for going
    // back.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM LOG"))) {
        // A failed query throws, so it cannot be mistaken for an empty log.
        throw AppError(StorageErrors::describe(QStringLiteral("İşlem listesi okunamadı: "),
                                               StorageErrors::serverText(query.lastError())));
    }
    QList<OperationLogRow> rows;
    while (query.next())
        rows.append(OperationLogRow::fromRecord(query.record()));
    return rows;
}

QJsonObject rowObject(const OperationLogRow& row) {
    return {
        {QStringLiteral("TarihText"), TurkishFormat::dateTimeText(row.TARIH)},
        {QStringLiteral("TARIH"), std::isnan(row.TARIH) ? QJsonValue() : QJsonValue(row.TARIH)},
        {QStringLiteral("IslemStr"), OperationLogTexts::IslemStr(row.ISLEM)},
        {QStringLiteral("SonucStr"), OperationLogTexts::SonucStr(row.ISLEM, row.SONUC)},
        {QStringLiteral("Aciklama"), OperationLogTexts::Aciklama(row)},
        {QStringLiteral("ISLEM"), row.ISLEM},
        {QStringLiteral("SONUC"), row.SONUC},
        {QStringLiteral("ADET"), row.ADET},
        {QStringLiteral("SAHA1"), row.SAHA1},
        {QStringLiteral("SAHA2"), row.SAHA2},
        {QStringLiteral("SAHA3"), row.SAHA3},
        {QStringLiteral("SAHA4"), row.SAHA4},
        {QStringLiteral("SAAT"), row.SAAT},
    };
}

} // namespace

QString LogCommand::summary() const {
    return QStringLiteral("show: Vardelon'le yapılan işlemlerin listesini yazar (gün dosyalarından "
                          "yeniden kurulur)");
}

QString LogCommand::synopsis() const {
    return QStringLiteral("[--json] log show");
}

QList<QPair<QString, QString>> LogCommand::words() const {
    return {{QStringLiteral("show"),
             QStringLiteral("işlem listesini gün dosyalarından kurar, satır satır (--json ile "
                            "kayıtlı alanlarıyla) yazar; okunamayan gün dosyaları çıkış kodunu "
                            "1 yapar")}};
}

QString LogCommand::refusal(const ArgumentProblem&, const QStringList&) const {
    return usageLine();
}

std::optional<int> LogCommand::take(CliContext& context, const VerbArguments& arguments) {
    // The whole word list is compared, so "log" alone and "log show" followed by another word are
    // both answered with the usage line and UsageExitCode.
    if (arguments.words() == QStringList{QStringLiteral("show")})
        return std::nullopt;
    context.err << usageLine() << Qt::endl;
    return UsageExitCode;
}

bool LogCommand::prepare(CliContext&) {
    // This must be set before runOn(), which puts LogFolder in front of the names of skipped
    // files.
    LogFolder = AppPaths::logFolder();
    return true;
}

int LogCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    // The rebuild has to come before logRows(), which reads whatever LOG holds at that moment. The
    // result is kept for the skipped files it names.
    const OperationLogTable::Result result = OperationLogTable::open(data, prompt);
    const QList<OperationLogRow> rows = logRows(data.ZConLog());
    if (context.json) {
        printJson(context, rows);
    } else {
        for (const OperationLogRow& row : rows)
            context.out << line(row) << '\n';
    }
    // The list is flushed before stderr is written, so on a shared terminal the complaints follow
    // the rows.
    context.out.flush();
    for (const QString& name : result.skippedFiles)
        context.err << "Okunamadı, listede yok: " << LogFolder + name << '\n';
    context.err.flush();
    return result.skippedFiles.isEmpty() ? 0 : 1;
}

QString LogCommand::line(const OperationLogRow& row) {
    // The fields are not escaped, so a script that splits on tabs depends on the texts having
    // none; --json has no such limit.
    return QStringList{
        TurkishFormat::dateTimeText(row.TARIH), OperationLogTexts::IslemStr(row.ISLEM),
        OperationLogTexts::SonucStr(row.ISLEM, row.SONUC), OperationLogTexts::Aciklama(row)}
        .join(QLatin1Char('\t'));
}

void LogCommand::printJson(CliContext& context, const QList<OperationLogRow>& rows) {
    // An empty log still prints an array, so a script can parse the output without a special case.
    QJsonArray array;
    for (const OperationLogRow& row : rows)
        array.append(rowObject(row));
    JsonPrinter::print(context.out, array);
}
