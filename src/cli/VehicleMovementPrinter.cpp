/*
 * Turns movements into JSON objects or into the rows of a text table. distances() works on a whole
 * list at once, and its result travels beside the movements into json() and table(), where the two
 * lists are matched by position. A null number becomes JSON null in one form and an empty cell in
 * the other.
 */
#include "VehicleMovementPrinter.h"

#include "TextColumns.h"
#include "core/TurkishFormat.h"
#include "definitions/VehicleMovementTexts.h"

#include <QStringList>
#include <QtMath>

namespace {

QJsonValue number(const QVariant& value) {
    return value.isNull() ? QJsonValue() : QJsonValue(qRound64(value.toDouble()));
}

QString numberText(const QVariant& value) {
    return value.isNull() ? QString() : QString::number(qRound64(value.toDouble()));
}

// A number and its name, "3 Ahmet Yılmaz", or nothing.
QString namedText(const QVariant& value, const QString& name) {
    return value.isNull() ? QString() : (numberText(value) + u' ' + name).trimmed();
}

// The order of these cells must match the headings in table().
QStringList cells(const VehicleMovement& movement, std::optional<qint64> distance) {
    return {VehicleMovementTexts::YonStr(movement.yon),
            TurkishFormat::dateTimeText(movement.zaman),
            namedText(movement.driver, movement.driverName),
            namedText(movement.route, movement.routeName),
            numberText(movement.km1),
            distance ? QString::number(*distance) : QString(),
            numberText(movement.kalemNo)};
}

} // namespace

QList<std::optional<qint64>>
VehicleMovementPrinter::distances(const QList<VehicleMovement>& movements) {
    QList<VehicleMovementTexts::Reading> readings;
    readings.reserve(movements.size());
    // The distance depends on direction and KM1 alone, so just these two are handed on, in the
    // order of the list.
    for (const VehicleMovement& movement : movements)
        readings.append({movement.yon, movement.km1});
    return VehicleMovementTexts::FarkKm(readings);
}

QJsonObject VehicleMovementPrinter::json(const VehicleMovement& movement,
                                         std::optional<qint64> distance) {
    // YON is the number of the direction and yon its text; the keys differ only in case, so a
    // reader of the JSON must compare them exactly. The name of a driver or route is null when its
    // number is, so "none given" differs from an empty name.
    return {{QStringLiteral("zaman"), TurkishFormat::dateTimeText(movement.zaman)},
            {QStringLiteral("YON"), number(movement.yon)},
            {QStringLiteral("yon"), VehicleMovementTexts::YonStr(movement.yon)},
            {QStringLiteral("SOFOR"), number(movement.driver)},
            {QStringLiteral("driver"),
             movement.driver.isNull() ? QJsonValue() : QJsonValue(movement.driverName)},
            {QStringLiteral("MEKAN"), number(movement.route)},
            {QStringLiteral("route"),
             movement.route.isNull() ? QJsonValue() : QJsonValue(movement.routeName)},
            {QStringLiteral("KM1"), number(movement.km1)},
            {QStringLiteral("farkKm"), distance ? QJsonValue(*distance) : QJsonValue()},
            {QStringLiteral("KALEMNO"), number(movement.kalemNo)}};
}

QJsonArray VehicleMovementPrinter::json(const QList<VehicleMovement>& movements,
                                        const QList<std::optional<qint64>>& distances) {
    QJsonArray array;
    // value() gives an empty optional for a position past the end, so a distance list that is too
    // short yields a null farkKm where at() would be out of range.
    for (qsizetype i = 0; i < movements.size(); ++i)
        array.append(json(movements.at(i), distances.value(i)));
    return array;
}

QString VehicleMovementPrinter::table(const QList<VehicleMovement>& movements,
                                      const QList<std::optional<qint64>>& distances) {
    // The headings form the first row, so an empty list still gives a table with its column names.
    QList<QStringList> lines{{QStringLiteral("Yön"), QStringLiteral("Zaman"),
                              QStringLiteral("Şöför"), QStringLiteral("Güzergah"),
                              QStringLiteral("Km."), QStringLiteral("FarkKm"),
                              QStringLiteral("Vardelon No")}};
    for (qsizetype i = 0; i < movements.size(); ++i)
        lines.append(cells(movements.at(i), distances.value(i)));
    return TextColumns::format(lines);
}
