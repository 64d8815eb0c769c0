/*
 * Turns a TourDocument into JSON and back. Writing builds the header first and adds the two lists
 * to it. Reading passes each value through an ObjectReader, which does not stop at a bad value but
 * notes the first problem in a string shared by the readers and goes on with a default. The tour
 * is handed out only if that string is still empty at the end.
 */
#include "TourJson.h"

#include <QJsonArray>
#include <QSet>
#include <QStringList>

#include <cmath>

namespace {

// These keys must agree with `header` and `readHeader`: a key written but not listed here would be
// refused as unknown when the file is read back.
const QStringList HeaderKeys{QStringLiteral("number"),         QStringLiteral("name"),
                             QStringLiteral("earlyStart"),     QStringLiteral("lateStart"),
                             QStringLiteral("earlyEnd"),       QStringLiteral("lateEnd"),
                             QStringLiteral("shortestPatrol"), QStringLiteral("longestPatrol"),
                             QStringLiteral("fewestPoints"),   QStringLiteral("pointCount"),
                             QStringLiteral("inOrder")};
const QStringList ListKeys{QStringLiteral("startTimes"), QStringLiteral("checkpoints")};
// `pointName` is listed because `document` writes it; reading allows it but does not use it.
const QStringList CheckpointKeys{QStringLiteral("position"), QStringLiteral("point"),
                                 QStringLiteral("pointName"), QStringLiteral("shortest"),
                                 QStringLiteral("longest")};

// An invalid QTime stands for "no time" and is written as null, which `timeValue` reads back as an
// invalid QTime.
QJsonValue timeJson(const QTime& time) {
    return time.isValid() ? QJsonValue(TourJson::timeText(time)) : QJsonValue();
}

// Reads the values of one JSON object, remembering the first value that is not
// what its key needs; `where` names the object in that message.
class ObjectReader {
public:
    // The object is copied, but `problem` is held by reference, so the caller's string must
    // outlive the reader.
    ObjectReader(const QJsonObject& object, QString where, QString& problem)
        : object_(object), where_(std::move(where)), problem_(problem) {}

    // Every key of `required` present, no key outside `allowed`.
    void requireKeys(const QStringList& required, const QStringList& allowed) {
        // Missing keys are looked for first, so an object with both a missing and an unknown key
        // is reported for the missing one.
        for (const QString& key : required)
            if (!object_.contains(key))
                refuse(QStringLiteral("'%1' alanı eksik").arg(key));
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!allowed.contains(it.key()))
                refuse(QStringLiteral("'%1' alanı bilinmiyor").arg(it.key()));
    }
    int integer(const QString& key) {
        const QJsonValue value = object_.value(key);
        const double number = value.toDouble();
        if (!value.isDouble() || number != std::trunc(number) || std::fabs(number) > 1e9) {
            refuse(QStringLiteral("'%1' bir tam sayı olmalıdır").arg(key));
            return 0;
        }
        return int(number);
    }
    std::optional<int> optionalInteger(const QString& key) {
        // Only an explicit null means "not given". A missing key yields an undefined value, for
        // which `isNull` is false, so it falls through to `integer` and is refused.
        if (object_.value(key).isNull())
            return std::nullopt;
        return integer(key);
    }
    QString text(const QString& key) {
        const QJsonValue value = object_.value(key);
        // Null is accepted and becomes an empty text.
        if (!value.isString() && !value.isNull())
            refuse(QStringLiteral("'%1' bir metin olmalıdır").arg(key));
        return value.toString();
    }
    bool yesNo(const QString& key) {
        const QJsonValue value = object_.value(key);
        if (!value.isBool())
            refuse(QStringLiteral("'%1' true ya da false olmalıdır").arg(key));
        return value.toBool();
    }
    QTime time(const QString& key) {
        return timeValue(object_.value(key), QLatin1Char('\'') + key + QLatin1Char('\''));
    }
    QJsonArray array(const QString& key) {
        const QJsonValue value = object_.value(key);
        if (!value.isArray())
            refuse(QStringLiteral("'%1' bir liste olmalıdır").arg(key));
        return value.toArray();
    }
    // A time of day "hh:nn" or "hh:nn:ss"; null for no time.
    QTime timeValue(const QJsonValue& value, const QString& label) {
        if (value.isNull())
            return QTime();
        // "22:30" matches the first format; "22:30:15" fails it and matches the second. A value
        // that is not a string converts to an empty one, matches neither and is refused.
        QTime time = QTime::fromString(value.toString(), u"HH:mm");
        if (!time.isValid())
            time = QTime::fromString(value.toString(), u"HH:mm:ss");
        if (!time.isValid())
            refuse(QStringLiteral("%1 ss:dd biçiminde bir saat olmalıdır").arg(label));
        return time;
    }

private:
    void refuse(const QString& text) {
        // The first problem is kept because later ones may only follow from it: a missing `number`
        // is reported by `requireKeys`, and the complaint of `integer` about the same key is then
        // dropped.
        if (problem_.isEmpty())
            problem_ = where_ + text + QLatin1Char('.');
    }

    QJsonObject object_;
    QString where_;
    QString& problem_;
};

void readHeader(ObjectReader& reader, TourDocument& tour) {
    tour.number = reader.integer(QStringLiteral("number"));
    tour.name = reader.text(QStringLiteral("name"));
    tour.earlyStart = reader.time(QStringLiteral("earlyStart"));
    tour.lateStart = reader.time(QStringLiteral("lateStart"));
    tour.earlyEnd = reader.time(QStringLiteral("earlyEnd"));
    tour.lateEnd = reader.time(QStringLiteral("lateEnd"));
    tour.shortestPatrol = reader.time(QStringLiteral("shortestPatrol"));
    tour.longestPatrol = reader.time(QStringLiteral("longestPatrol"));
    tour.fewestPoints = reader.optionalInteger(QStringLiteral("fewestPoints"));
    tour.pointCount = reader.integer(QStringLiteral("pointCount"));
    tour.inOrder = reader.yesNo(QStringLiteral("inOrder"));
}

// Appends the checkpoints in the order of the array and stops after the first one with a problem.
// That one may already be appended with default values, but `read` then discards the whole tour.
void readCheckpoints(const QJsonArray& points, TourDocument& tour, QString& problem) {
    for (qsizetype i = 0; i < points.size() && problem.isEmpty(); ++i) {
        ObjectReader reader(points[i].toObject(), QStringLiteral("checkpoints[%1]: ").arg(i),
                            problem);
        // `toObject` turns a non-object into an empty object, so without this test the message
        // would name a missing key instead of the wrong kind of value. The index in the message
        // counts from 0.
        if (!points[i].isObject()) {
            problem = QStringLiteral("checkpoints[%1] bir nesne olmalıdır.").arg(i);
            return;
        }
        QStringList required = CheckpointKeys;
        // The name may be left out, while the other four keys must be present, even if a time is
        // null.
        required.removeOne(QStringLiteral("pointName"));
        reader.requireKeys(required, CheckpointKeys);
        TourCheckpoint point;
        point.position = reader.integer(QStringLiteral("position"));
        point.point = reader.integer(QStringLiteral("point"));
        point.shortest = reader.time(QStringLiteral("shortest"));
        point.longest = reader.time(QStringLiteral("longest"));
        tour.checkpoints.append(point);
    }
}

} // namespace

QString TourJson::timeText(const QTime& time) {
    // Seconds appear only when they are not zero: 22:30:00 gives "22:30" and 22:30:15 gives
    // "22:30:15". `timeValue` reads both forms.
    return time.toString(time.second() == 0 ? u"HH:mm" : u"HH:mm:ss");
}

// The fields without the lists, which `document` adds. A `fewestPoints` that is not set is written
// as null, the form `optionalInteger` reads as no value.
QJsonObject TourJson::header(const TourDocument& tour) {
    return {{QStringLiteral("number"), tour.number},
            {QStringLiteral("name"), tour.name},
            {QStringLiteral("earlyStart"), timeJson(tour.earlyStart)},
            {QStringLiteral("lateStart"), timeJson(tour.lateStart)},
            {QStringLiteral("earlyEnd"), timeJson(tour.earlyEnd)},
            {QStringLiteral("lateEnd"), timeJson(tour.lateEnd)},
            {QStringLiteral("shortestPatrol"), timeJson(tour.shortestPatrol)},
            {QStringLiteral("longestPatrol"), timeJson(tour.longestPatrol)},
            {QStringLiteral("fewestPoints"),
             tour.fewestPoints ? QJsonValue(*tour.fewestPoints) : QJsonValue()},
            {QStringLiteral("pointCount"), tour.pointCount},
            {QStringLiteral("inOrder"), tour.inOrder}};
}

QJsonObject TourJson::document(const TourDocument& tour) {
    QJsonObject object = header(tour);
    QJsonArray starts;
    for (const QTime& start : tour.startTimes)
        starts.append(timeJson(start));
    QJsonArray points;
    for (const TourCheckpoint& point : tour.checkpoints)
        points.append(QJsonObject{{QStringLiteral("position"), point.position},
                                  {QStringLiteral("point"), point.point},
                                  {QStringLiteral("pointName"), point.pointName},
                                  {QStringLiteral("shortest"), timeJson(point.shortest)},
                                  {QStringLiteral("longest"), timeJson(point.longest)}});
    object.insert(QStringLiteral("startTimes"), starts);
    object.insert(QStringLiteral("checkpoints"), points);
    return object;
}

std::optional<TourDocument> TourJson::read(const QJsonObject& object, QString& problem) {
    // A text left from an earlier call would keep `refuse` from recording anything and make a good
    // tour fail at the end, so the string is emptied first.
    problem.clear();
    ObjectReader reader(object, QString(), problem);
    // The same list is passed as required and allowed, so the top level must hold exactly these
    // keys.
    reader.requireKeys(HeaderKeys + ListKeys, HeaderKeys + ListKeys);
    TourDocument tour;
    readHeader(reader, tour);
    // A value that is not a list is recorded as a problem and yields an empty array, so the loop
    // simply does nothing.
    const QJsonArray starts = reader.array(QStringLiteral("startTimes"));
    for (qsizetype i = 0; i < starts.size(); ++i)
        tour.startTimes.append(
            reader.timeValue(starts[i], QStringLiteral("startTimes[%1]").arg(i)));
    const QJsonArray points = reader.array(QStringLiteral("checkpoints"));
    // Checkpoints are read only while the rest is in order, since `readCheckpoints` can set
    // `problem` directly and would replace an earlier message.
    if (problem.isEmpty())
        readCheckpoints(points, tour, problem);
    if (!problem.isEmpty())
        return std::nullopt;
    return tour;
}
