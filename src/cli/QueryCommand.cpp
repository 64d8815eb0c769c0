#include "QueryCommand.h"

#include "CliDatabase.h"
#include "CliDateTime.h"

#include "TerminalPrompt.h"
#include "core/DayCount.h"
#include "core/TurkishFormat.h"
#include "storage/RecordQuery.h"
#include "storage/RecordQueryReader.h"
#include "storage/TFrZData.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

struct QueryOptions {
    double dateFrom = 0;
    double dateTo = 0;
    qint32 probeNo = 0;
    bool rows = false;
};

// Reads the options into `options`; the Turkish reason when they are not usable.
QString parseOptions(const QStringList& arguments, QueryOptions& options) {
    std::optional<double> from;
    std::optional<double> to;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (option == QLatin1String("--rows")) {
            options.rows = true;
            continue;
        }
        if (option != QLatin1String("--from") && option != QLatin1String("--to") &&
            option != QLatin1String("--probe"))
            return QStringLiteral("Bilinmeyen seçenek: %1").arg(option);
        if (i + 1 >= arguments.size())
            return QStringLiteral("%1 seçeneğinin değeri eksik.").arg(option);
        const QString value = arguments[++i];
        if (option == QLatin1String("--probe")) {
            bool ok = false;
            options.probeNo = value.toInt(&ok);
            if (!ok)
                return QStringLiteral("Geçersiz kalem numarası: '%1'.").arg(value);
            continue;
        }
        const std::optional<QDateTime> parsed = CliDateTime::parse(value);
        const std::optional<double> date =
            parsed ? std::optional<double>(DayCountFromDate(parsed->date(), parsed->time()))
                   : std::nullopt;
        if (!date)
            return QStringLiteral("Geçersiz tarih: '%1' (%2 bekleniyor).")
                .arg(value, CliDateTime::shapes());
        (option == QLatin1String("--from") ? from : to) = date;
    }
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
    row.insert(QStringLiteral("AD"), read.hasName ? QJsonValue(read.AD) : QJsonValue());
    row.insert(QStringLiteral("DOSYA"), read.DOSYA);
    return row;
}

void printRows(CliContext& context, const QList<PatrolRead>& reads) {
    QJsonArray rows;
    for (const PatrolRead& read : reads)
        rows.append(rowObject(read));
    context.out << QJsonDocument(rows).toJson(QJsonDocument::Indented);
}

void printText(CliContext& context, const QString& text) {
    if (context.json) {
        QJsonObject object;
        object.insert(QStringLiteral("query"), text);
        context.out << QJsonDocument(object).toJson(QJsonDocument::Indented);
        return;
    }
    context.out << text;
}

} // namespace

int QueryCommand::run(CliContext& context) {
    QueryOptions options;
    const QString problem = parseOptions(context.arguments, options);
    if (!problem.isEmpty()) {
        context.err << problem << Qt::endl;
        return UsageExitCode;
    }
    TerminalPrompt prompt(context.assumeYes);
    CliDatabase database(prompt);
    TFrZData& data = database.data();
    const QString text =
        BuildRecordQuery(data, options.dateFrom, options.dateTo, options.probeNo, true, prompt);
    if (text.isEmpty())
        return 1;
    if (options.rows)
        printRows(context, RecordQueryReader::read(data.ZCon(), text));
    else
        printText(context, text);
    return 0;
}
