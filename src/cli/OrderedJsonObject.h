#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <utility>
#include <variant>
#include <vector>

// A JSON object whose members print in the order they were added. QJsonObject
// sorts its keys, which is right for records but wrong where the order is the
// content, as in a report's totals or the top-level object a person reads.
class OrderedJsonObject {
public:
    OrderedJsonObject& add(const QString& key, const QJsonValue& value);
    OrderedJsonObject& add(const QString& key, const OrderedJsonObject& object);
    // An array of objects that each keep their order, as the rows of a table.
    OrderedJsonObject& add(const QString& key, const std::vector<OrderedJsonObject>& array);

    // Indented as QJsonDocument indents (four blanks a level), without a final
    // line break.
    QByteArray toJson(int indent = 0) const;

private:
    using Member =
        std::pair<QString,
                  std::variant<QJsonValue, OrderedJsonObject, std::vector<OrderedJsonObject>>>;
    static QByteArray arrayJson(const std::vector<OrderedJsonObject>& array, int indent);

    std::vector<Member> members_;
};
