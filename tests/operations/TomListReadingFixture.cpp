/*
 * Puts a TOM list into a simulator scenario, runs the reading over the link to that simulator, and
 * turns the resulting LISTE table into lines of text that tests can compare. A test starts the
 * simulator first, then reads, then looks at the rows.
 */
#include "TomListReadingFixture.h"

#include "device/ProbeBytes.h"

#include <QJsonArray>

bool TomListReadingFixture::startWithList(ProbeKind kind, const QList<quint32>& toms,
                                          QJsonObject probe, const QStringList& arguments) {
    QJsonArray list;
    // QJsonValue has no unsigned constructor, and a TOM such as 0xDEAD0001 does not fit in an int,
    // so the values go in as qint64.
    for (const quint32 tom : toms)
        list.append(qint64(tom));
    probe.insert(QStringLiteral("tomList"), list);
    return start(kind, scenario({}, probe), arguments);
}

TomListReadingResult TomListReadingFixture::readList() {
    return TomListReading(data(), prompt).run(link());
}

// The patch holds raw bytes, lowest first and as many as the field is wide: 0x1234 in a two-byte
// field becomes "3412".
QJsonObject TomListReadingFixture::statusPatch(const StatusField& field, quint32 value) {
    return QJsonObject{
        {"area", "control"},
        {"address", field.offset},
        {"hex", QString::fromLatin1(ProbeBytes::littleEndian(value, field.width).toHex())}};
}

QStringList TomListReadingFixture::listeRows() {
    QStringList rows;
    // A row without a SICIL gets "-", which keeps it distinct from a SICIL of 0.
    for (const ListeRow& row : ListeTable::read(data().ZCon()))
        rows.append(QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(row.tomId)
                        .arg(row.tip)
                        .arg(row.sicil ? QString::number(*row.sicil) : QStringLiteral("-"), row.ad,
                             row.tipAd));
    return rows;
}
