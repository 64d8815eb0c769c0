/*
 * Builds the JSON object of a finished audit from its period, counters, patrols and
 * unchecked-point records, without changing them. `of` puts the parts together, and the helpers
 * each turn one kind of record into an object or array. Moments pass through `timeText` and
 * multi-line texts through `lines`, so both look the same wherever they appear.
 */
#include "AuditResultJson.h"

#include "core/TurkishFormat.h"

#include <QJsonArray>

namespace {

QString timeText(AuditTime time) {
    return TurkishFormat::format(TurkishFormat::longDateFormat(), AuditTimeToDayCount(time));
}

// Lines ended by CR LF, without their ends.
QJsonArray lines(const QString& text) {
    // Skipping empty parts drops the piece after the last line end: "A\r\nB\r\n" gives ["A", "B"]
    // and an empty text gives [].
    return QJsonArray::fromStringList(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
}

QJsonObject periodObject(const TourAuditPeriod& period) {
    return {{QStringLiteral("start"), timeText(period.start)},
            {QStringLiteral("end"), timeText(period.end)},
            {QStringLiteral("queryEnd"), timeText(period.queryEnd)},
            {QStringLiteral("readsEnd"), timeText(period.readsEnd)}};
}

QJsonObject countersObject(const AuditCounters& counters) {
    QJsonObject object;
    // The names and member pointers come from `AuditCounters::fields()`, so a counter listed there
    // appears in the JSON without a change here.
    for (const auto& [name, field] : AuditCounters::fields())
        object.insert(QLatin1String(name), counters.*field);
    return object;
}

QJsonObject readObject(const _Kayit& read) {
    // An unchecked point was never read: it has no time.
    const QJsonValue zaman = read.Okundu ? QJsonValue(timeText(read.Zaman)) : QJsonValue();
    return {{QStringLiteral("sicil"), read.Sicil},
            {QStringLiteral("cins"), read.Cins},
            {QStringLiteral("nokta"), read.Nokta},
            {QStringLiteral("zaman"), zaman},
            {QStringLiteral("hatalar"), lines(read.Hatalar)},
            {QStringLiteral("durum"), read.Durum},
            {QStringLiteral("sure"), read.Sure},
            {QStringLiteral("okundu"), read.Okundu}};
}

QJsonObject patrolObject(const _BekciKayit& patrol) {
    QJsonArray reads;
    for (const _Kayit& read : patrol.Kayitlar)
        reads.append(readObject(read));
    return {{QStringLiteral("sicil"), patrol.Sicil},
            {QStringLiteral("isim"), patrol.Isim},
            {QStringLiteral("zaman"), timeText(patrol.Zaman)},
            {QStringLiteral("aciklama"), patrol.Aciklama},
            {QStringLiteral("basladi"), patrol.Basladi},
            {QStringLiteral("hatali"), patrol.Hatali},
            {QStringLiteral("reads"), reads}};
}

QJsonArray patrols(const TourAudit& audit, bool errorsOnly) {
    QJsonArray list;
    // Without `errorsOnly` every patrol passes; with it only those marked `Hatali` do, each still
    // with all its reads and not just the faulty ones.
    for (const _BekciKayit& patrol : audit.BekciListesi())
        if (patrol.Hatali || !errorsOnly)
            list.append(patrolObject(patrol));
    return list;
}

QJsonArray unchecked(const TourAudit& audit) {
    QJsonArray list;
    for (const _KontrolsuzRap& record : audit.KontrolsuzListesi())
        list.append(QJsonObject{{QStringLiteral("sicil"), record.Sicil},
                                {QStringLiteral("isim"), record.Isim},
                                {QStringLiteral("zaman"), timeText(record.Zaman)},
                                {QStringLiteral("noktalar"), lines(record.Noktalar)}});
    return list;
}

} // namespace

QJsonObject AuditResultJson::of(const TourAuditPeriod& period, const TourAudit& audit,
                                AuditReport report) {
    // Both list keys are written in every report, and the one that does not belong to it is an
    // empty array. A reader can thus rely on the keys, but must not take an empty "unchecked" in
    // an errors report to mean that no point was missed.
    const bool patrolReport = report != AuditReport::Unchecked;
    return {{QStringLiteral("period"), periodObject(period)},
            {QStringLiteral("counters"), countersObject(audit.counters())},
            {QStringLiteral("hataVar"), audit.HataVar()},
            {QStringLiteral("patrols"),
             patrolReport ? patrols(audit, report == AuditReport::Errors) : QJsonArray()},
            {QStringLiteral("unchecked"), patrolReport ? QJsonArray() : unchecked(audit)}};
}
