/*
 * Writes JSON to a text stream; only the ordered form needs a line break added, since
 * QJsonDocument's indented text already ends with one.
 */
#include "JsonPrinter.h"

#include <QJsonDocument>

void JsonPrinter::print(QTextStream& out, const QJsonObject& object) {
    out << QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void JsonPrinter::print(QTextStream& out, const QJsonArray& array) {
    out << QJsonDocument(array).toJson(QJsonDocument::Indented);
}

void JsonPrinter::print(QTextStream& out, const OrderedJsonObject& object) {
    out << object.toJson() << '\n';
}
