/*
 * Checks the tables, keys, indexes, generators, triggers and domain that opening the databases
 * creates, and how the finished database treats values. The tests open the databases through the
 * fixture, then mostly look at the file through a separate SideConnection, often with a
 * SchemaReader on top, and compare exact texts. Reopening with the same year must create nothing,
 * and a new year must add only its own two tables. Unless a test sets another year, the expected
 * yearly tables are those of 2014.
 */
#include "SchemaReader.h"
#include "StorageFixture.h"

#include "core/AppConfig.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The columns are written as SchemaReader::columns() returns them and in table order, so a moved
// column fails the comparison just like a changed type.
struct TableShape {
    QString name;
    QStringList columns;
};

// Tables whose names carry no year. The list is built on the first call and lives until the
// program ends, so the returned reference stays valid.
const QList<TableShape>& fixedTables() {
    static const QList<TableShape> tables = {
        {QStringLiteral("GUZERGAH"), {"GNO SMALLINT NOT NULL", "AD VARCHAR(20)"}},
        {QStringLiteral("SEC"),
         {"OTOSIRA INTEGER NOT NULL", "KAYITNO FLOAT NOT NULL", "SNO FLOAT", "ISIM VARCHAR(20)",
          "TIP INTEGER"}},
        {QStringLiteral("SOFOR"), {"SNO SMALLINT", "AD VARCHAR(30)"}},
        {QStringLiteral("TANIMLAR"),
         {"TIP SMALLINT NOT NULL", "SICIL FLOAT NOT NULL", "AD VARCHAR(40)", "TOMID VARCHAR(12)",
          "ID CHAR(3)", "TEL VARCHAR(15)", "ADRES VARCHAR(100)", "ACIKLAMA VARCHAR(50)",
          "FOTO VARCHAR(80)"}},
        {QStringLiteral("TUR"),
         {"TURNO SMALLINT NOT NULL", "AD VARCHAR(16)", "TBASMAX TIME", "TBASMIN TIME",
          "TBITMAX TIME", "TBITMIN TIME", "TSUREMIN TIME", "TSUREMAX TIME", "NMIN SMALLINT",
          "NMAX SMALLINT", "SIRALI T_YESNO"}},
        {QStringLiteral("TUR1"),
         {"TURNO SMALLINT NOT NULL", "SIRA SMALLINT NOT NULL", "NOKTA SMALLINT", "SURE1 TIME",
          "SURE2 TIME"}},
        {QStringLiteral("TUR2"), {"TURNO SMALLINT NOT NULL", "SIRA INTEGER NOT NULL", "SAAT TIME"}},
        {QStringLiteral("VARDELON"), {"SNO SMALLINT NOT NULL", "AD VARCHAR(20)"}},
    };
    return tables;
}

// Shared by the 2014 and 2010 checks, because the DE table of each year must have the same shape.
// The three NOT NULL columns are the ones in its primary key.
QStringList deColumns() {
    return {"KALEMNO SMALLINT NOT NULL",
            "ZAMAN TIMESTAMP NOT NULL",
            "KAYITNO INTEGER NOT NULL",
            "SICIL FLOAT",
            "TIP SMALLINT",
            "SORGU FLOAT"};
}

// The same for the AR tables. Here the key is SICIL and ZAMAN, so KALEMNO may be null, unlike in
// the DE tables.
QStringList arColumns() {
    return {"SICIL FLOAT NOT NULL",
            "ZAMAN TIMESTAMP NOT NULL",
            "KALEMNO SMALLINT",
            "YON SMALLINT",
            "EDIT SMALLINT",
            "ARAC VARCHAR(16)",
            "MEKAN SMALLINT",
            "SOFOR SMALLINT",
            "KM1 FLOAT",
            "KM2 FLOAT"};
}

class SchemaTest : public StorageTest {};

TEST_F(SchemaTest, FirstStartCreatesTheDatabaseWithEveryObject) {
    openDatabases();
    EXPECT_TRUE(QFileInfo::exists(AppConfig.VeriTabani + QStringLiteral("Vardelon2_1.gdb")));
    EXPECT_TRUE(data().lastCreatedDatabase());
    // The comparison includes the order of creation: the tables without a year first, then AR
    // before DE.
    EXPECT_EQ(data().lastCreatedTables(),
              (QStringList{"GUZERGAH", "SEC", "VARDELON", "SOFOR", "TANIMLAR", "TUR", "TUR1",
                           "TUR2", "AR2014", "DE2014"}));
    EXPECT_EQ(CurrentDeTable, QStringLiteral("DE2014"));
    EXPECT_EQ(CurrentArTable, QStringLiteral("AR2014"));

    // Another connection cannot see uncommitted changes, so what the reader finds below has really
    // been committed.
    SideConnection side(mainDbPath());
    const SchemaReader schema(side);
    QStringList expectedTables = {"AR2014", "DE2014"};
    for (const TableShape& table : fixedTables()) {
        expectedTables.append(table.name);
        EXPECT_EQ(schema.columns(table.name), table.columns) << table.name.toStdString();
    }
    // tables() returns names in order, while this list starts with the yearly tables, so it has to
    // be sorted before comparing.
    expectedTables.sort();
    EXPECT_EQ(schema.tables(), expectedTables);
    EXPECT_EQ(schema.columns(QStringLiteral("DE2014")), deColumns());
    EXPECT_EQ(schema.columns(QStringLiteral("AR2014")), arColumns());

    // The full list is compared, so an extra constraint fails too. SOFOR is absent because it has
    // no primary key, which also fits its SNO column allowing nulls.
    EXPECT_EQ(schema.constraints(),
              (QStringList{"AR2014_PRIMARY PRIMARY KEY AR2014 (SICIL, ZAMAN)",
                           "DE2014_PRIMARY PRIMARY KEY DE2014 (KALEMNO, ZAMAN, KAYITNO)",
                           "GUZERGAH_PRIMARY PRIMARY KEY GUZERGAH (GNO)",
                           "SEC_PRIMARY PRIMARY KEY SEC (OTOSIRA, KAYITNO)",
                           "TANIMLAR_PRIMARY PRIMARY KEY TANIMLAR (TIP, SICIL)",
                           "TUR1_PRIMARY PRIMARY KEY TUR1 (TURNO, SIRA)",
                           "TUR2_PRIMARY PRIMARY KEY TUR2 (TURNO, SIRA)",
                           "TUR_PRIMARY PRIMARY KEY TUR (TURNO)",
                           "VARDELON_PRIMARY PRIMARY KEY VARDELON (SNO)"}));
    EXPECT_EQ(schema.indexes(),
              (QStringList{"ADNDX GUZERGAH (AD)", "ADNDX1 VARDELON (AD)", "ADNDX2 TANIMLAR (AD)",
                           "SICILNDX TANIMLAR (SICIL)", "TIPNDX TANIMLAR (TIP)",
                           "TOMIDNDX TANIMLAR (TOMID)"}));
    // DE2014, SEC and TUR2 number their rows through a generator, and each has a matching trigger
    // below.
    EXPECT_EQ(schema.generators(),
              (QStringList{"GEN_DE2014_KAYITNO", "GEN_SEC_OTOSIRA", "GEN_TUR2_SIRA"}));
    EXPECT_EQ(schema.triggers(), (QStringList{"TRIG_DE2014_BI DE2014 BEFORE INSERT ACTIVE",
                                              "TRIG_SEC_BI SEC BEFORE INSERT ACTIVE",
                                              "TRIG_TUR2_BI TUR2 BEFORE INSERT ACTIVE"}));
    EXPECT_EQ(schema.domain(QStringLiteral("T_YESNO")),
              QStringLiteral("T_YESNO CHAR(1) DEFAULT 'F' CHECK (VALUE IS NULL OR VALUE IN ('F', "
                             "'T'))"));
    // This is the default character set of the database itself; the one the client uses is checked
    // in the test for Turkish names.
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("WIN1254"));
    // GEN_ID with a step of 0 reads a generator without moving it, and 0 means that the first row
    // will get number 1. The name is put into the text because SQL takes no parameter in that
    // place.
    for (const QString& generator : schema.generators()) {
        EXPECT_EQ(
            side.scalar(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(generator))
                .toLongLong(),
            0)
            << generator.toStdString();
    }
}

TEST_F(SchemaTest, SecondStartCreatesNothing) {
    openDatabases();
    {
        // The block closes this connection before the databases are opened again. The row is a
        // marker: had a later start recreated TANIMLAR, it would be gone at the end.
        SideConnection side(mainDbPath());
        // exec() hands back the error text, so an empty string means the statement succeeded.
        EXPECT_EQ(side.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL) VALUES (1, 7)")),
                  QString());
    }
    openDatabases();
    EXPECT_FALSE(data().lastCreatedDatabase());
    EXPECT_TRUE(data().lastCreatedTables().isEmpty());

    // and a fresh program start on the same folder finds everything too
    data_ = std::make_unique<TFrZData>();
    openDatabases();
    EXPECT_FALSE(data().lastCreatedDatabase());
    EXPECT_TRUE(data().lastCreatedTables().isEmpty());
    // The marker row survived both reopenings. SICIL is a FLOAT column, so the 7 comes back as
    // 7.0.
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT SICIL FROM TANIMLAR")), QVariantList{7.0});
}

TEST_F(SchemaTest, NewYearCreatesExactlyItsTwoTablesAndKeepsTheOldOnes) {
    setYear(2009);
    openDatabases();
    {
        SideConnection side(mainDbPath());
        // KAYITNO is left out although it is part of the key, so the trigger has to supply it.
        // Firebird reads a date with dots as day, month, year.
        EXPECT_EQ(side.exec(QStringLiteral("INSERT INTO DE2009 (KALEMNO, ZAMAN) VALUES (1, "
                                           "'15.06.2009 10:00:00')")),
                  QString());
    }
    setYear(2010);
    openDatabases();
    EXPECT_FALSE(data().lastCreatedDatabase());
    // Only the new year's pair may appear here; a table without a year in this list would mean it
    // had been created twice.
    EXPECT_EQ(data().lastCreatedTables(), (QStringList{"AR2010", "DE2010"}));
    EXPECT_EQ(CurrentDeTable, QStringLiteral("DE2010"));

    SideConnection side(mainDbPath());
    const SchemaReader schema(side);
    EXPECT_EQ(schema.columns(QStringLiteral("DE2010")), deColumns());
    EXPECT_EQ(schema.columns(QStringLiteral("AR2010")), arColumns());
    EXPECT_TRUE(schema.constraints().contains(
        QStringLiteral("DE2010_PRIMARY PRIMARY KEY DE2010 (KALEMNO, ZAMAN, KAYITNO)")));
    EXPECT_TRUE(schema.constraints().contains(
        QStringLiteral("AR2010_PRIMARY PRIMARY KEY AR2010 (SICIL, ZAMAN)")));
    // The old year's key, generator, trigger and row are checked along with the new ones, since
    // adding a year must leave them alone.
    EXPECT_TRUE(schema.constraints().contains(
        QStringLiteral("DE2009_PRIMARY PRIMARY KEY DE2009 (KALEMNO, ZAMAN, KAYITNO)")));
    // Each year adds one generator, for its DE table; the AR tables have none.
    EXPECT_EQ(schema.generators(), (QStringList{"GEN_DE2009_KAYITNO", "GEN_DE2010_KAYITNO",
                                                "GEN_SEC_OTOSIRA", "GEN_TUR2_SIRA"}));
    EXPECT_TRUE(
        schema.triggers().contains(QStringLiteral("TRIG_DE2010_BI DE2010 BEFORE INSERT ACTIVE")));
    EXPECT_TRUE(
        schema.triggers().contains(QStringLiteral("TRIG_DE2009_BI DE2009 BEFORE INSERT ACTIVE")));
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT COUNT(*) FROM DE2009")).toInt(), 1);
}

// Generators fill running numbers; an explicit number is kept.
TEST_F(SchemaTest, RunningNumbersComeFromTheGenerators) {
    openDatabases();
    SideConnection side(mainDbPath());
    // In each case the running number is part of the primary key and the other key values may
    // repeat. SEC, for example, gets KAYITNO 5 three times, so only differing OTOSIRA values let
    // the rows in.
    const struct {
        QString insertWithout;
        QString insertWith;
        QString select;
    } cases[] = {
        {QStringLiteral("INSERT INTO DE2014 (KALEMNO, ZAMAN) VALUES (1, CURRENT_TIMESTAMP)"),
         QStringLiteral("INSERT INTO DE2014 (KALEMNO, ZAMAN, KAYITNO) VALUES (1, "
                        "CURRENT_TIMESTAMP, 77)"),
         QStringLiteral("SELECT KAYITNO FROM DE2014 ORDER BY KAYITNO")},
        {QStringLiteral("INSERT INTO TUR2 (TURNO, SAAT) VALUES (1, '08:00')"),
         QStringLiteral("INSERT INTO TUR2 (TURNO, SIRA, SAAT) VALUES (1, 77, '09:00')"),
         QStringLiteral("SELECT SIRA FROM TUR2 ORDER BY SIRA")},
        {QStringLiteral("INSERT INTO SEC (KAYITNO) VALUES (5)"),
         QStringLiteral("INSERT INTO SEC (OTOSIRA, KAYITNO) VALUES (77, 5)"),
         QStringLiteral("SELECT OTOSIRA FROM SEC ORDER BY OTOSIRA")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(side.exec(c.insertWithout), QString());
        EXPECT_EQ(side.exec(c.insertWithout), QString());
        EXPECT_EQ(side.exec(c.insertWith), QString());
        // The two inserts without a number get 1 and 2 from a generator that starts at 0, and the
        // explicit 77 stays as given.
        EXPECT_EQ(side.column(c.select), (QVariantList{1, 2, 77})) << c.select.toStdString();
    }
}

TEST_F(SchemaTest, DomainRefusesOtherValuesAndDefaultsToF) {
    openDatabases();
    SideConnection side(mainDbPath());
    // 'X' breaks the domain's CHECK, so this row is never stored and TURNO 1 is missing from the
    // result below.
    const QString refused =
        side.exec(QStringLiteral("INSERT INTO TUR (TURNO, SIRALI) VALUES (1, 'X')"));
    EXPECT_TRUE(refused.contains(QStringLiteral("validation error"))) << refused.toStdString();
    EXPECT_EQ(side.exec(QStringLiteral("INSERT INTO TUR (TURNO) VALUES (2)")), QString());
    EXPECT_EQ(side.exec(QStringLiteral("INSERT INTO TUR (TURNO, SIRALI) VALUES (3, 'T')")),
              QString());
    // An explicit NULL is not replaced by the default, which applies only when the column is left
    // out, and the CHECK lets it pass.
    EXPECT_EQ(side.exec(QStringLiteral("INSERT INTO TUR (TURNO, SIRALI) VALUES (4, NULL)")),
              QString());
    // COALESCE shows the null as '-', so it can be told from an 'F'. Rows 2, 3 and 4 give F, T and
    // '-'.
    EXPECT_EQ(
        side.column(QStringLiteral("SELECT TRIM(COALESCE(SIRALI, '-')) FROM TUR ORDER BY TURNO")),
        (QVariantList{QStringLiteral("F"), QStringLiteral("T"), QStringLiteral("-")}));
}

TEST_F(SchemaTest, RegistryNumbersAreSinglePrecision) {
    openDatabases();
    SideConnection side(mainDbPath());
    // 16777217 is 2^24 + 1, the first whole number that single precision cannot hold; it is stored
    // as 16777216. Two registry numbers above 2^24 can therefore become the same value.
    EXPECT_EQ(
        side.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL) VALUES (1, ?)"), {16777217.0}),
        QString());
    EXPECT_EQ(side.scalar(QStringLiteral("SELECT SICIL FROM TANIMLAR")).toDouble(), 16777216.0);
}

// The client speaks UTF-8 and the database stores Windows-1254: a VARCHAR(n)
// holds n Turkish letters, one byte each, and they come back unchanged.
TEST_F(SchemaTest, TurkishNamesFitTheirColumnsAndReadBackUnchanged) {
    openDatabases();
    // Each of these 20 letters takes two bytes in UTF-8, 40 in all, so the insert would fail if
    // the column limit were counted in the client's bytes.
    const QString name = QStringLiteral("ŞİĞÜÖÇışğüöçŞİĞÜÖÇış");
    ASSERT_EQ(name.size(), 20);
    // The insert goes through the program's own connection, because its character set is what is
    // being tested.
    QSqlQuery insert(data().ZCon());
    insert.prepare(QStringLiteral("INSERT INTO VARDELON (SNO, AD) VALUES (?, ?)"));
    insert.addBindValue(1);
    insert.addBindValue(name);
    ASSERT_TRUE(insert.exec()) << insert.lastError().text().toStdString();
    // Qt counts placeholders from the start again after exec(), so these two values replace the
    // first pair.
    insert.addBindValue(2);
    insert.addBindValue(name + QStringLiteral("x"));
    EXPECT_FALSE(insert.exec()) << "21 letters must not fit VARCHAR(20)";

    EXPECT_EQ(mainColumn(QStringLiteral("SELECT AD FROM VARDELON")), QVariantList{name});
    // 20 bytes for 20 letters shows that the stored form uses one byte per letter.
    EXPECT_EQ(mainColumn(QStringLiteral("SELECT OCTET_LENGTH(AD) FROM VARDELON")).value(0).toInt(),
              20);
    // CURRENT_CONNECTION picks the row of the connection that runs this query, so the answer is
    // its own client character set.
    EXPECT_EQ(mainColumn(QStringLiteral(
                  "SELECT TRIM(C.RDB$CHARACTER_SET_NAME) FROM MON$ATTACHMENTS A "
                  "JOIN RDB$CHARACTER_SETS C ON C.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID "
                  "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")),
              QVariantList{QStringLiteral("UTF8")});
}

} // namespace
