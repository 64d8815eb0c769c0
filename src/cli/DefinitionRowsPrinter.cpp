/*
 * Turns definition records into JSON or a padded text table and writes one of the two to the
 * context's output. The record builders hold no state, and the list forms are made by running the
 * single-record form over each element. Results travel from printTom through printOne to print, so
 * both shapes are already built when context.json picks one.
 */
#include "DefinitionRowsPrinter.h"

#include "CliContext.h"
#include "JsonPrinter.h"
#include "TextColumns.h"
#include "core/TipNames.h"

#include <QStringList>

namespace {

// The order of the cells must match the header in table(), since nothing but position ties a value
// to its caption. The tip appears twice, first as its number and then as its name.
QStringList cells(const DefinitionRecord& r) {
    return {QString::number(r.tip),
            TipName(r.tip),
            QString::number(r.sicil),
            r.ad,
            r.tomId,
            r.tel,
            r.adres,
            r.aciklama,
            r.foto};
}

} // namespace

QJsonObject DefinitionRowsPrinter::json(const DefinitionRecord& r) {
    return {{QStringLiteral("TIP"), r.tip},     {QStringLiteral("TipStr"), TipName(r.tip)},
            {QStringLiteral("SICIL"), r.sicil}, {QStringLiteral("AD"), r.ad},
            {QStringLiteral("TOMID"), r.tomId}, {QStringLiteral("TEL"), r.tel},
            {QStringLiteral("ADRES"), r.adres}, {QStringLiteral("ACIKLAMA"), r.aciklama},
            {QStringLiteral("FOTO"), r.foto}};
}

// A missing record becomes an explicit JSON null. An undefined value would not do, because
// QJsonObject::insert removes the key when given one.
QJsonValue DefinitionRowsPrinter::json(const std::optional<DefinitionRecord>& record) {
    return record ? QJsonValue(json(*record)) : QJsonValue();
}

QJsonArray DefinitionRowsPrinter::json(const QList<DefinitionRecord>& records) {
    QJsonArray array;
    for (const DefinitionRecord& record : records)
        array.append(json(record));
    return array;
}

QString DefinitionRowsPrinter::table(const QList<DefinitionRecord>& records) {
    const QStringList header{
        QStringLiteral("Tür"),   QStringLiteral("Türü"),     QStringLiteral("No"),
        QStringLiteral("İsim"),  QStringLiteral("ID"),       QStringLiteral("Telefon"),
        QStringLiteral("Adres"), QStringLiteral("Açıklama"), QStringLiteral("Resim")};
    // The header is an ordinary first row, so an empty record list still gives a table with its
    // captions.
    QList<QStringList> rows{header};
    for (const DefinitionRecord& record : records)
        rows.append(cells(record));
    return TextColumns::format(rows);
}

void DefinitionRowsPrinter::print(CliContext& context, const QJsonObject& object,
                                  const QString& text) {
    if (context.json)
        JsonPrinter::print(context.out, object);
    else
        context.out << text;
    context.out.flush();
}

void DefinitionRowsPrinter::printOne(CliContext& context, QJsonObject object, const QString& key,
                                     const std::optional<DefinitionRecord>& record,
                                     const QString& before) {
    // `object` was taken by value, so the added member stays out of the caller's object. A member
    // already under `key` would be replaced.
    object.insert(key, json(record));
    print(context, object, before + (record ? table({*record}) : QString()));
}

void DefinitionRowsPrinter::printTom(CliContext& context, const QString& tomId, const QString& key,
                                     const std::optional<DefinitionRecord>& record) {
    // With tomId "A1" and no record, the text is just "ID: A1" and a line break, while the JSON
    // holds TOMID "A1" and null under `key`.
    printOne(context, {{QStringLiteral("TOMID"), tomId}}, key, record,
             QStringLiteral("ID: %1\n").arg(tomId));
}
