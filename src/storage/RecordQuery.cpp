#include "RecordQuery.h"

#include "core/AppError.h"
#include "core/DayCount.h"
#include "core/OperatorPrompt.h"
#include "core/TurkishFormat.h"
#include "storage/TFrZData.h"

#include <QSet>

namespace {

// The names of the year tables of the database, asked for once per query. Years
// are looked up by their exact name, so tables such as DE2024_A, which the LIKE
// pattern also lets through, are never taken for a year.
QSet<QString> yearTables(TFrZData& data) {
    const QStringList names = data.tableNames(QStringLiteral("DE2%"));
    return QSet<QString>(names.begin(), names.end());
}

QString probeFilter(qint32 probeNo) {
    return probeNo > 0 ? QStringLiteral("KALEMNO = %1 AND").arg(probeNo) : QStringLiteral(" ");
}

// Every variable part is a number or a date text made here, never typed text.
QString yearSelect(int year, const QString& filter, const QString& from, const QString& to) {
    return QStringLiteral("select DE.*, TA.AD,cast(%1 as int) as Dosya from DE%1 DE \n"
                          " left join Tanimlar TA on  DE.TIP = TA.TIP AND DE.SICIL = TA.SICIL \n"
                          "where %2 ZAMAN>='%3' AND ZAMAN<='%4' \n")
        .arg(QString::number(year), filter, from, to);
}

} // namespace

QString BuildRecordQuery(TFrZData& data, double dateFrom, double dateTo, qint32 probeNo,
                         bool showMessage, OperatorPrompt& prompt) {
    const QSet<QString> tables = yearTables(data);
    const QDate first = DateFromDayCount(dateFrom);
    const QDate last = DateFromDayCount(dateTo);
    QString text;
    if (first.isValid() && last.isValid()) {
        const QString filter = probeFilter(probeNo);
        const QString from = TurkishFormat::dateTimeText(dateFrom);
        const QString to = TurkishFormat::dateTimeText(dateTo);
        // The table of a year is named after the whole year, so a year outside
        // 2000-2999 finds no table rather than another year's.
        for (int year = first.year(); year <= last.year(); ++year) {
            if (!tables.contains(QStringLiteral("DE%1").arg(year)))
                continue;
            if (!text.isEmpty())
                text += QStringLiteral("\nunion\n");
            text += yearSelect(year, filter, from, to);
        }
    }
    if (text.isEmpty() && showMessage) {
        prompt.message(QStringLiteral("Girilen tarihlere ait devriye dosyası bulunamadı."),
                       QStringLiteral("Dosya Arama"), PromptIcon::Error);
    }
    return text;
}

QString BuildRecordQuery(double dateFrom, double dateTo, qint32 probeNo, bool showMessage,
                         OperatorPrompt& prompt) {
    if (FrZData == nullptr)
        throw AppError(QStringLiteral("Veritabanı bağlantısı hazır değil."));
    return BuildRecordQuery(*FrZData, dateFrom, dateTo, probeNo, showMessage, prompt);
}
