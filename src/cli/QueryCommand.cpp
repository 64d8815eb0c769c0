/*
 * Turns the dates, probe number and row switch of one command line into the text of the
 * patrol-record query, then prints either that text or the rows it selects. Option values are
 * checked and stored in options_ first; the database step reads them from there, so it depends on
 * that check having succeeded. Messages about an unusable command line go to stderr, results to
 * stdout.
 */
#include "QueryCommand.h"

#include "CliDateTime.h"
#include "JsonPrinter.h"
#include "core/DayCount.h"
#include "core/TurkishFormat.h"
#include "storage/RecordQuery.h"
#include "storage/RecordQueryReader.h"
#include "storage/TFrZData.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace {

// The query builder takes the period as day counts. Text that CliDateTime cannot read gives
// nothing rather than 0, so the caller can tell a bad date from a real one.
std::optional<double> dayCount(const QString& text) {
    const std::optional<QDateTime> parsed = CliDateTime::parse(text);
    return parsed ? std::optional<double>(DayCountFromDate(parsed->date(), parsed->time()))
                  : std::nullopt;
}

// Reads the options into `options`, in the order they were typed; the Turkish
// reason when they are not usable.
QString readOptions(const VerbArguments& arguments, QueryCommand::QueryOptions& options) {
    std::optional<double> from;
    std::optional<double> to;
    for (const auto& [name, value] : arguments.options()) {
        if (name == QLatin1String("rows")) {
            options.rows = true;
        } else if (name == QLatin1String("probe")) {
            bool ok = false;
            options.probeNo = value.toInt(&ok);
            if (!ok)
                return QStringLiteral("Geçersiz kalem numarası: '%1'.").arg(value);
        } else {
            // Every name other than rows and probe is taken as a date, and all but "from" fill
            // `to`; a new option needs its own branch above this one.
            const std::optional<double> date = dayCount(value);
            if (!date)
                return QStringLiteral("Geçersiz tarih: '%1' (%2 bekleniyor).")
                    .arg(value, CliDateTime::shapes());
            (name == QLatin1String("from") ? from : to) = date;
        }
    }
    // Checked after the loop, so an unreadable value is reported before a missing date: a bad
    // --from typed alone is named as such, without a word about the absent --to.
    if (!from || !to)
        return QStringLiteral("--from ve --to tarihleri gerekli (%1).").arg(CliDateTime::shapes());
    options.dateFrom = *from;
    options.dateTo = *to;
    return {};
}

QJsonObject rowObject(const PatrolRead& read) {
    QJsonObject row;
    row.insert(QStringLiteral("KALEMNO"), read.KALEMNO);
    row.insert(QStringLiteral("ZAMAN"),
               TurkishFormat::format(TurkishFormat::longDateFormat(), read.ZAMAN));
    row.insert(QStringLiteral("KAYITNO"), read.KAYITNO);
    row.insert(QStringLiteral("SICIL"), read.SICIL);
    row.insert(QStringLiteral("TIP"), read.TIP);
    row.insert(QStringLiteral("SORGU"), read.SORGU);
    // A record without a name keeps the AD key with JSON null, which differs from an empty name.
    row.insert(QStringLiteral("AD"), read.hasName ? QJsonValue(read.AD) : QJsonValue());
    row.insert(QStringLiteral("DOSYA"), read.DOSYA);
    return row;
}

void printRows(CliContext& context, const QList<PatrolRead>& reads) {
    QJsonArray rows;
    for (const PatrolRead& read : reads)
        rows.append(rowObject(read));
    JsonPrinter::print(context.out, rows);
}

void printText(CliContext& context, const QString& text) {
    if (context.json) {
        JsonPrinter::print(context.out, QJsonObject{{QStringLiteral("query"), text}});
        return;
    }
    context.out << text;
}

} // namespace

QString QueryCommand::summary() const {
    return QStringLiteral("--from, --to tarihli dönemin devriye kaydı sorgusunu yazar "
                          "([--probe N] tek kalem, [--rows] satırları JSON olarak)");
}

QString QueryCommand::synopsis() const {
    return QStringLiteral("[--json] query --from TARİH --to TARİH [--probe N] [--rows]");
}

QList<QCommandLineOption> QueryCommand::options() const {
    const QString shapes = CliDateTime::shapes();
    return {
        {QStringLiteral("from"), QStringLiteral("dönemin başı (%1)").arg(shapes),
         QStringLiteral("TARİH")},
        {QStringLiteral("to"), QStringLiteral("dönemin sonu (%1)").arg(shapes),
         QStringLiteral("TARİH")},
        {QStringLiteral("probe"), QStringLiteral("yalnız bu numaralı kalemin kayıtları"),
         QStringLiteral("N")},
        {QStringLiteral("rows"),
         QStringLiteral("sorgunun metni yerine satırlarını JSON dizisi olarak yazar")},
    };
}

// Returning nothing means the options are usable and the command goes on; otherwise the reason
// goes to stderr and the usage exit code is handed back.
std::optional<int> QueryCommand::take(CliContext& context, const VerbArguments& arguments) {
    const QString problem = readOptions(arguments, options_);
    if (problem.isEmpty())
        return std::nullopt;
    context.err << problem << Qt::endl;
    return UsageExitCode;
}

int QueryCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    const QString text =
        BuildRecordQuery(data, options_.dateFrom, options_.dateTo, options_.probeNo, true, prompt);
    // An empty text means there is no query to print or run, and ends with 1 before any result is
    // written.
    if (text.isEmpty())
        return 1;
    // --rows decides first: rows are JSON with or without --json, which only changes how the query
    // text is printed.
    if (options_.rows)
        printRows(context, RecordQueryReader::read(data.ZCon(), text));
    else
        printText(context, text);
    return 0;
}
