/*
 * Collects labelled values in the order they are added and prints them as text lines or one JSON
 * object. The variants keep their type until print(), so JSON gets real booleans and lists while
 * text() words them for a reader.
 */
#include "OperationReport.h"

#include "CliContext.h"
#include "JsonPrinter.h"

namespace {

QString text(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("evet") : QStringLiteral("hayır");
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

OperationReport& OperationReport::add(const char* key, const QString& label,
                                      const QVariant& value) {
    items_.append({QString::fromLatin1(key), label, value});
    return *this;
}

void OperationReport::print(CliContext& context) const {
    if (context.json) {
        QJsonObject object;
        // A key added twice keeps only its last value here, whereas the text form prints both
        // lines.
        for (const Item& item : items_)
            object.insert(item.key, QJsonValue::fromVariant(item.value));
        JsonPrinter::print(context.out, object);
        return;
    }
    for (const Item& item : items_)
        context.out << item.label << ": " << text(item.value) << '\n';
}
