/*
 * Builds indented JSON text by hand for objects whose member order matters. Each member is a plain
 * JSON value, a nested ordered object or an array of such objects, and toJson() and arrayJson()
 * call each other to go down the levels. Plain values are left to QJsonDocument, which also takes
 * care of quoting and escaping.
 */
#include "OrderedJsonObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QByteArray blanks(int indent) {
    return QByteArray(indent * 4, ' ');
}

// A value as QJsonDocument prints it, its lines after the first moved in by
// `indent` levels.
QByteArray valueText(const QJsonValue& value, int indent) {
    QByteArray text;
    if (value.isObject())
        text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented).trimmed();
    else if (value.isArray())
        text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented).trimmed();
    else // a scalar: printed inside an array of one, whose brackets are then dropped
        text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
    // Only layout breaks are found here, because a line break inside a JSON string is written as
    // an escape.
    return text.replace("\n", "\n" + blanks(indent));
}

} // namespace

OrderedJsonObject& OrderedJsonObject::add(const QString& key, const QJsonValue& value) {
    // Keys are not compared with earlier ones, so adding the same key twice prints it twice.
    members_.emplace_back(key, value);
    return *this;
}

OrderedJsonObject& OrderedJsonObject::add(const QString& key, const OrderedJsonObject& object) {
    members_.emplace_back(key, object);
    return *this;
}

OrderedJsonObject& OrderedJsonObject::add(const QString& key,
                                          const std::vector<OrderedJsonObject>& array) {
    members_.emplace_back(key, array);
    return *this;
}

QByteArray OrderedJsonObject::arrayJson(const std::vector<OrderedJsonObject>& array, int indent) {
    if (array.empty())
        return "[]";
    QByteArray text = "[\n";
    for (std::size_t i = 0; i < array.size(); ++i)
        text += blanks(indent + 1) + array[i].toJson(indent + 1) +
                (i + 1 < array.size() ? ",\n" : "\n");
    return text + blanks(indent) + "]";
}

QByteArray OrderedJsonObject::toJson(int indent) const {
    // The first line gets no blanks because the caller has already placed the text after a key or
    // in an array row. At indent 1 the members start after 8 blanks and the closing brace after 4.
    if (members_.empty())
        return "{\n" + blanks(indent) + "}";
    QByteArray text = "{\n";
    for (std::size_t i = 0; i < members_.size(); ++i) {
        const auto& [key, value] = members_[i];
        // The key goes through valueText() to be quoted and escaped like any other string.
        text += blanks(indent + 1) + valueText(QJsonValue(key), 0) + ": ";
        if (const auto* object = std::get_if<OrderedJsonObject>(&value))
            text += object->toJson(indent + 1);
        else if (const auto* array = std::get_if<std::vector<OrderedJsonObject>>(&value))
            text += arrayJson(*array, indent + 1);
        else
            text += valueText(std::get<QJsonValue>(value), indent + 1);
        text += i + 1 < members_.size() ? ",\n" : "\n";
    }
    return text + blanks(indent) + "}";
}
