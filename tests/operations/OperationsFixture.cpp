/*
 * Prepares the storage and log folder each operations test starts from, and reads back what an
 * operation left there. SetUp installs the fixed clock, opens the databases and then commits four
 * definitions through execMain. The row readers query the current year's tables on the same ZCon
 * connection and flatten each row into one string, so a test compares whole lists. The log and
 * backup readers work on files under the global LogFolder, which TearDown empties again.
 */
#include "OperationsFixture.h"

#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/LogFolder.h"
#include "logs/OperationLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

void OperationsTest::SetUp() {
    StorageTest::SetUp();
    // The clock goes in before the databases open, because opening them picks the year tables:
    // with June 2014 set, the current ones are those of 2014.
    setAppClock(&clock);
    openDatabases();
    LogFolder = AppPaths::logFolder();
    ASSERT_TRUE(QDir().mkpath(LogFolder));
    const struct {
        const char* tomId;
        int tip;
        double sicil;
        const char* name;
    } definitions[] = {
        {"0000A1000001", 1, 1, "Ali Bekçi"},
        {"0000a1000002", 2, 7, "Kapı"},
        {"0000A1000003", 3, 2, "Yangın"},
        {"0000A1000004", 4, 3, "34 VR 01"},
    };
    for (const auto& d : definitions)
        execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (?, ?, ?, ?)"),
                 {d.tip, d.sicil, QString::fromUtf8(d.name), QString::fromLatin1(d.tomId)});
}

void OperationsTest::TearDown() {
    LogFolder.clear();
    StorageTest::TearDown();
}

void OperationsTest::execMain(const QString& sql, const QVariantList& values) {
    QSqlQuery query(data().ZCon());
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    // A failed assertion returns only from this helper, before the commit; the calling test runs
    // on.
    ASSERT_TRUE(query.exec()) << sql.toStdString() << ": "
                              << query.lastError().text().toStdString();
    data().commitMain();
}

namespace {

const QString RowTimeFormat = QStringLiteral("dd.MM.yyyy HH:mm:ss");

QString nullable(const QVariant& value) {
    // Going through double prints a whole number without decimals, 7.0 as "7", but keeps six
    // significant digits: 1234567 would become "1.23457e+06".
    return value.isNull() ? QStringLiteral("-") : QString::number(value.toDouble());
}

} // namespace

QStringList OperationsTest::patrolRows() {
    QSqlQuery query(data().ZCon());
    // KAYITNO settles the order of rows that share a second.
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT TIP, SICIL, ZAMAN, KALEMNO FROM %1 "
                                          "ORDER BY ZAMAN, KAYITNO")
                               .arg(CurrentDeTable)))
        << query.lastError().text().toStdString();
    QStringList rows;
    while (query.next())
        rows.append(QStringLiteral("%1 %2 %3")
                        .arg(nullable(query.value(0)), nullable(query.value(1)),
                             query.value(2).toDateTime().toString(RowTimeFormat)));
    return rows;
}

QStringList OperationsTest::vehicleRows() {
    QSqlQuery query(data().ZCon());
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT SICIL, ZAMAN, YON FROM %1 ORDER BY SICIL, ZAMAN")
                               .arg(CurrentArTable)))
        << query.lastError().text().toStdString();
    QStringList rows;
    while (query.next())
        rows.append(QStringLiteral("%1 %2 %3")
                        .arg(nullable(query.value(0)),
                             query.value(1).toDateTime().toString(RowTimeFormat),
                             nullable(query.value(2))));
    return rows;
}

int OperationsTest::rowCount(const QString& table) {
    const QVariantList counts = mainColumn(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    // An empty result gives -1, which no test can mistake for an empty table.
    return counts.isEmpty() ? -1 : counts.first().toInt();
}

QList<OperationLogRecord> OperationsTest::logEntries() const {
    const QByteArray bytes = fileBytes(OperationLogDayFile(appClock().now().date()));
    QList<OperationLogRecord> entries;
    // Starting one record in skips the file-start entry, and the bound leaves out an incomplete
    // record at the end. A missing file reads as no bytes and gives an empty list.
    for (qsizetype at = OperationLogRecord::Size; at + OperationLogRecord::Size <= bytes.size();
         at += OperationLogRecord::Size)
        entries.append(OperationLogRecord::fromBytes(bytes.constData() + at));
    return entries;
}

QStringList OperationsTest::backupFiles() const {
    return QDir(LogFolder)
        .entryList({QStringLiteral("*_*.Vlg")}, QDir::Files, QDir::Name)
        .filter(QRegularExpression(QStringLiteral("^[KS]_")));
}

QByteArray OperationsTest::fileBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one, so a test that cares must check
    // existence separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PatrolRecord OperationsTest::usbRecord(const QDateTime& time, quint32 tom, quint8 kindBits) {
    const QDate date = time.date();
    const QTime clock = time.time();
    QByteArray bytes;
    bytes.append(char(date.day()));
    // The month needs only the low four bits, so the kind shares its byte: June with 0x20 gives
    // 0x26.
    bytes.append(char(date.month() | kindBits));
    bytes.append(char(date.year() % 100));
    bytes.append(char(clock.hour()));
    bytes.append(char(clock.minute()));
    bytes.append(char(clock.second()));
    // Lowest byte first: 0xA1000001 is appended as 01 00 00 A1.
    for (int i = 0; i < 4; ++i)
        bytes.append(char((tom >> (8 * i)) & 0xFF));
    return PatrolRecord(ProbeKind::Usb, bytes);
}

void OperationsTest::expectLastMessage(const QString& text, const QString& caption,
                                       PromptIcon icon) const {
    ASSERT_FALSE(prompt.shown.isEmpty());
    EXPECT_EQ(prompt.shown.last().text, text);
    EXPECT_EQ(prompt.shown.last().caption, caption);
    EXPECT_EQ(prompt.shown.last().icon, icon);
}
