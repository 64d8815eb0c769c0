/*
 * Searches the definitions by reading them sorted from the server and filtering them here.
 * setLabel() picks the column and setText() the text; rows() then builds the select, and matches()
 * decides on each row it returns. matchingRows() is the reading loop on its own, usable with
 * another select and another test.
 */
#include "DefinitionSearch.h"

#include "core/TurkishText.h"
#include "storage/SqlStatement.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

// Must be one of the labels in fields(): the constructor ignores the result of setLabel(), and an
// unknown label would leave no column to sort by.
const QString DefinitionSearch::DefaultLabel = QStringLiteral("İsim");

namespace {

const QString SicilColumn = QStringLiteral("SICIL");

} // namespace

const QList<DefinitionSearch::Field>& DefinitionSearch::fields() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good. The column names go into SQL text as they stand.
    static const QList<Field> all{
        {QStringLiteral("TIP"), QStringLiteral("Tür")},
        {QStringLiteral("SICIL"), QStringLiteral("No")},
        {QStringLiteral("AD"), QStringLiteral("İsim")},
        {QStringLiteral("TOMID"), QStringLiteral("ID")},
        {QStringLiteral("TEL"), QStringLiteral("Tel")},
        {QStringLiteral("ADRES"), QStringLiteral("Adres")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
    };
    return all;
}

QStringList DefinitionSearch::sortedLabels() {
    QStringList labels;
    for (const Field& field : fields())
        labels.append(field.label);
    // The Turkish alphabet: ç after c, dotless I before İ.
    const QCollator turkish{QLocale(QLocale::Turkish, QLocale::Turkey)};
    // The collator itself is the comparison. Plain string order would put "Adres" before
    // "Açıklama" and "İsim" after "Tür".
    std::sort(labels.begin(), labels.end(), turkish);
    return labels;
}

QString DefinitionSearch::columnOf(const QString& label) {
    for (const Field& field : fields()) {
        if (field.label == label)
            return field.column;
    }
    return {};
}

QString DefinitionSearch::searchedText(const QString& column, const QVariant& value) {
    if (value.isNull())
        return {};
    // Rounding to an integer gives plain digits, with no fraction or exponent: a stored 12.0 is
    // searched as "12".
    if (column == SicilColumn)
        return QString::number(std::llround(value.toDouble()));
    return value.toString().left(SearchedLength);
}

DefinitionSearch::DefinitionSearch() {
    setLabel(DefaultLabel);
}

bool DefinitionSearch::setLabel(const QString& label) {
    // The column is looked up before anything is assigned, so label and column change together or
    // not at all.
    const QString column = columnOf(label);
    if (column.isEmpty())
        return false;
    label_ = label;
    column_ = column;
    return true;
}

void DefinitionSearch::setText(const QString& text) {
    text_ = text;
    // Converted once here, so that matches() does not repeat it for every row.
    upperText_ = TurkishText::upper(text);
}

// The column comes from the fixed list above, never from what was typed.
QString DefinitionSearch::selectText() const {
    return QStringLiteral("SELECT * FROM TANIMLAR ORDER BY ") + column_;
}

bool DefinitionSearch::matches(const QSqlRecord& row) const {
    if (upperText_.isEmpty())
        return true;
    // Field and text go through the same upper-casing, otherwise the comparison would not hold. A
    // NULL field counts as empty text and matches no search but the empty one.
    return TurkishText::upper(searchedText(column_, row.value(column_))).contains(upperText_);
}

QList<QSqlRecord> DefinitionSearch::rows(const QSqlDatabase& database) const {
    return matchingRows(database, selectText(), QStringLiteral("Tanımlar aranamadı: "),
                        [this](const QSqlRecord& row) { return matches(row); });
}

QList<QSqlRecord>
DefinitionSearch::matchingRows(const QSqlDatabase& database, const QString& select,
                               const QString& failure,
                               const std::function<bool(const QSqlRecord&)>& matches) {
    // Every row of the select travels to the client, even when few match. Appending in reading
    // order keeps the server's sorting.
    QSqlQuery query = SqlStatement::run(database, select, {}, failure);
    QList<QSqlRecord> result;
    while (query.next()) {
        const QSqlRecord row = query.record();
        if (matches(row))
            result.append(row);
    }
    return result;
}
