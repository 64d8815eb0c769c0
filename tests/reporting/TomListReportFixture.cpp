/*
 * Prepares the report that the export tests write. The definitions go into TANIMLAR and are
 * committed, a probe is started with a list of the same TOMs, the list is read, and only then is
 * the report prepared from the ZCon database. nameOf() is used for the inserts and by the tests,
 * so both agree on the names.
 */
#include "TomListReportFixture.h"

#include "reporting/TFrListeRp.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

QString TomListReportFixture::nameOf(int i) {
    static const QStringList first = {QStringLiteral("Çağrı"), QStringLiteral("Şükrü"),
                                      QStringLiteral("İlkay"), QStringLiteral("Gülşen"),
                                      QStringLiteral("Ömer"),  QStringLiteral("Ilgın")};
    static const QStringList last = {QStringLiteral("Öztürk"), QStringLiteral("Işıkçı"),
                                     QStringLiteral("Doğanay"), QStringLiteral("Üçgül"),
                                     QStringLiteral("ÇİĞDEMOĞLU")};
    // Six first and five last names repeat as a pair after 30 entries; the number keeps each name
    // unique. Entry 0 is "Çağrı Öztürk 1".
    return QStringLiteral("%1 %2 %3")
        .arg(first[i % first.size()], last[i % last.size()])
        .arg(i + 1);
}

void TomListReportFixture::readAndPrepare() {
    execMain(QStringLiteral("DELETE FROM TANIMLAR"));
    QSqlQuery insert(data().ZCon());
    ASSERT_TRUE(insert.prepare(
        QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (?, ?, ?, ?)")));
    QList<quint32> toms;
    for (int i = 0; i < Entries; ++i) {
        // TIP runs through 1 to 4 while SICIL keeps rising, so the insertion order differs from
        // the report's order by TIP and SICIL.
        insert.addBindValue(i % 4 + 1);
        insert.addBindValue(i + 1);
        insert.addBindValue(nameOf(i));
        insert.addBindValue(QStringLiteral("0000%1").arg(tomOf(i), 8, 16, QChar(u'0')));
        ASSERT_TRUE(insert.exec()) << i;
        // Prepending gives the probe the TOMs in reverse, so its order does not match the report's
        // either.
        toms.prepend(tomOf(i));
    }
    data().commitMain();
    ASSERT_TRUE(startWithList(ProbeKind::Usb, toms, {{"ring", QJsonObject{{"start", 4096}}}}))
        << error();
    reading = readList();
    ASSERT_EQ(reading.outcome, TomListReadingOutcome::Read);
    report = TFrListeRp::prepare(data().ZCon());
    ASSERT_TRUE(report);
}
