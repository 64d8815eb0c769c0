/*
 * Prints one result object as JSON or as "key: value" lines.
 */
#include "ProbeOutput.h"

#include "JsonPrinter.h"

#include <QJsonArray>

namespace {

// Calls itself for the items of a list, so a null inside one is shown like a null field: [1, null]
// becomes "1, -".
QString fieldText(const QJsonValue& value) {
    if (value.isNull())
        return QStringLiteral("-");
    if (!value.isArray())
        return value.toVariant().toString();
    QStringList items;
    for (const QJsonValue& item : value.toArray())
        items << fieldText(item);
    return items.join(QStringLiteral(", "));
}

} // namespace

int PrintProbeFields(CliContext& context, const QJsonObject& fields) {
    if (context.json) {
        JsonPrinter::print(context.out, fields);
        return 0;
    }
    // QJsonObject keeps its keys sorted, so the lines come out in key order, not in the order the
    // fields were inserted.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        context.out << it.key() << ": " << fieldText(it.value()) << '\n';
    return 0;
}
