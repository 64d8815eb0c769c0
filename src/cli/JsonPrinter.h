#pragma once

#include "OrderedJsonObject.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

// The one way vardelon-cli prints JSON: the document indented, ended by a line
// break, so that every verb's output reads the same to a person and a script.
class JsonPrinter {
public:
    static void print(QTextStream& out, const QJsonObject& object);
    static void print(QTextStream& out, const QJsonArray& array);
    static void print(QTextStream& out, const OrderedJsonObject& object);
};
