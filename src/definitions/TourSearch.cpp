/*
 * Reads every tour by name and keeps the rows that matches() accepts. The typed text is put in
 * upper case once, in setText(), and each field when it is compared, so both sides follow the same
 * Turkish rules.
 */
#include "TourSearch.h"

#include "DefinitionSearch.h"
#include "core/TurkishText.h"

void TourSearch::setText(const QString& text) {
    text_ = text;
    upperText_ = TurkishText::upper(text);
}

QString TourSearch::selectText() {
    return QStringLiteral("SELECT * FROM TUR ORDER BY AD");
}

bool TourSearch::matches(const QSqlRecord& row) const {
    if (upperText_.isEmpty())
        return true;
    // One matching column is enough: typing 12 keeps tour 112 whatever its name.
    for (const char* column : {"AD", "TURNO"}) {
        const QString field = QLatin1String(column);
        if (TurkishText::upper(DefinitionSearch::searchedText(field, row.value(field)))
                .contains(upperText_))
            return true;
    }
    return false;
}

QList<QSqlRecord> TourSearch::rows(const QSqlDatabase& database) const {
    return DefinitionSearch::matchingRows(database, selectText(),
                                          QStringLiteral("Turlar aranamadı: "),
                                          [this](const QSqlRecord& row) { return matches(row); });
}
