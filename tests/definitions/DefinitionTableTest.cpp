/*
 * Checks the definitions' table against a real database, then the rules a record must meet and the
 * defaults a new one starts with. The table tests run on the fixture's seven rows, whose keys pair
 * a kind (tip) with a number (sicil), and a side connection shows what has been committed. The
 * validation test needs no database: it spoils one field of a good record at a time. The defaults
 * are tried first with given numbers and then over the table itself.
 */
#include "DefinitionsFixture.h"

#include "core/AppError.h"
#include "definitions/DefinitionValidation.h"
#include "definitions/LastPostedTip.h"
#include "definitions/NewDefinitionDefaults.h"

namespace {

// Turns each record into "tip/sicil", so that one comparison checks both which rows came back and
// their order, as in "2/5" before "2/7".
QStringList keysOf(const QList<DefinitionRecord>& records) {
    QStringList keys;
    for (const DefinitionRecord& r : records)
        keys.append(QStringLiteral("%1/%2").arg(r.tip).arg(r.sicil));
    return keys;
}

// Key 3/40 is free among the fixture's rows, so the record can be inserted as it stands. A test
// that changes one field can therefore put a refusal down to that field.
DefinitionRecord validRecord() {
    DefinitionRecord record;
    record.tip = 3;
    record.sicil = 40;
    record.ad = QStringLiteral("Şüpheli Paket");
    return record;
}

} // namespace

using DefinitionTableTest = DefinitionsTest;

TEST_F(DefinitionTableTest, ListsByKindThenNumberAndFindsByKeyAndTom) {
    EXPECT_EQ(keysOf(table().list()),
              (QStringList{"1/1", "1/5", "2/5", "2/7", "2/9", "3/2", "4/3"}));
    // With a kind given, only that kind's rows come back, still in order of number.
    EXPECT_EQ(keysOf(table().list(2)), (QStringList{"2/5", "2/7", "2/9"}));

    const std::optional<DefinitionRecord> vehicle = table().find(4, 3);
    ASSERT_TRUE(vehicle);
    EXPECT_EQ(vehicle->ad, QStringLiteral("34 VR 01"));
    EXPECT_EQ(vehicle->tomId, QStringLiteral("0000A1000004"));
    // Number 3 exists only under kind 4. Kind and number together make the key, so the same number
    // under kind 3 finds nothing.
    EXPECT_FALSE(table().find(3, 3));

    // Stored in lower case, asked in upper case, and the other way round.
    const std::optional<DefinitionRecord> checkpoint = table().ownerOfTomId("0000A1000002");
    ASSERT_TRUE(checkpoint);
    EXPECT_TRUE(checkpoint->hasKey(2, 7));
    EXPECT_TRUE(table().ownerOfTomId("0000a1000004"));
    EXPECT_FALSE(table().ownerOfTomId("0000DEAD0001"));
    EXPECT_FALSE(table().ownerOfTomId("")) << "the empty TOMIDs of 2/5 belong to nobody";
}

TEST_F(DefinitionTableTest, CountsRowsAndTomsAndFindsTheLargestNumber) {
    EXPECT_EQ(table().rowCount(), 7);
    // Of the seven rows, 2/5 has an empty TOMID and 2/9 a NULL one, which leaves 5.
    EXPECT_EQ(table().tomCount(), 5) << "an empty and a NULL TOMID are no TOM";
    EXPECT_EQ(table().largestSicil(), 9);
    // 2/9 had no TOM, so the count goes from 5 to 6. Removing 1/1, which carries one, then brings
    // it back to 5 and takes one row away.
    table().setTomId(2, 9, QStringLiteral("0000C0000009"));
    EXPECT_EQ(table().tomCount(), 6);
    table().remove(1, 1);
    EXPECT_EQ(table().rowCount(), 6);
    EXPECT_EQ(table().tomCount(), 5);

    for (const DefinitionRecord& r : table().list())
        table().remove(r.tip, r.sicil);
    // An empty table gives 0 rather than an error, so that the largest number plus one is still a
    // valid first number.
    EXPECT_EQ(table().largestSicil(), 0);
    EXPECT_EQ(table().rowCount(), 0);
}

TEST_F(DefinitionTableTest, ChangesStayInTheOpenTransactionUntilCommit) {
    DefinitionRecord record = validRecord();
    record.tel = QStringLiteral("0212 555 00 00");
    table().insert(record);
    // The side connection has its own transaction and cannot see the inserted row until commit.
    // The same query therefore gives 0 before the commit and 1 after it.
    SideConnection side(mainDbPath());
    const QString count =
        QStringLiteral("SELECT COUNT(*) FROM TANIMLAR WHERE TIP = 3 AND SICIL = 40");
    EXPECT_EQ(side.scalar(count).toInt(), 0);
    table().commit();
    EXPECT_EQ(side.scalar(count).toInt(), 1);

    // An update may move the definition to another key.
    record.tip = 4;
    record.sicil = 41;
    record.aciklama = QStringLiteral("Taşındı");
    // The first two arguments are the key the row has now; the record carries the new one. Row
    // 3/40 becomes 4/41, and the telephone survives because the record still holds it.
    table().update(3, 40, record);
    table().commit();
    EXPECT_FALSE(table().find(3, 40));
    const std::optional<DefinitionRecord> moved = table().find(4, 41);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->aciklama, QStringLiteral("Taşındı"));
    EXPECT_EQ(moved->tel, QStringLiteral("0212 555 00 00"));
}

TEST_F(DefinitionTableTest, RefusesWhatCannotBeStored) {
    // Key 1/1 belongs to the fixture's guard, so only the key stands in the way of this insert.
    DefinitionRecord duplicate = validRecord();
    duplicate.tip = 1;
    duplicate.sicil = 1;
    EXPECT_THROW(table().insert(duplicate), AppError);
    // Changing a row that does not exist must raise an error; an update that quietly touched no
    // row would look like a success.
    EXPECT_THROW(table().update(3, 99, validRecord()), AppError) << "no such row";
    EXPECT_THROW(table().setTomId(3, 99, QStringLiteral("0000A0000000")), AppError);

    DefinitionRecord tooLong = validRecord();
    // One character more than the 40 a name may have.
    tooLong.ad = QString(41, QLatin1Char('A'));
    EXPECT_THROW(table().insert(tooLong), AppError);
    EXPECT_FALSE(table().find(3, 40)) << "a refused record is not stored";
}

TEST(DefinitionValidationTest, NumbersKindsAndLengths) {
    struct Case {
        const char* name;
        std::function<void(DefinitionRecord&)> change;
        const char* problem; // empty: acceptable
    };
    // Limits are tried at their edge and one past it: 40 letters pass and 41 do not. The letter Ş
    // takes two bytes in UTF-8, so 40 of them are 80 bytes, and the case shows that characters are
    // counted, not bytes.
    const Case cases[] = {
        {"valid", [](DefinitionRecord&) {}, ""},
        {"number 0", [](DefinitionRecord& r) { r.sicil = 0; },
         "Numara 1 ile 16777215 arasında olmalıdır (0 yazıldı)."},
        {"largest exact number", [](DefinitionRecord& r) { r.sicil = 16777215; }, ""},
        {"kind 0", [](DefinitionRecord& r) { r.tip = 0; },
         "Tür 1 ile 4 arasında olmalıdır (0 yazıldı)."},
        {"kind 5", [](DefinitionRecord& r) { r.tip = 5; },
         "Tür 1 ile 4 arasında olmalıdır (5 yazıldı)."},
        {"name of 40 Turkish letters", [](DefinitionRecord& r) { r.ad = QString(40, u'Ş'); }, ""},
        {"name of 41", [](DefinitionRecord& r) { r.ad = QString(41, u'Ş'); },
         "İsim en fazla 40 karakter olabilir (41 karakter yazıldı)."},
        {"telephone of 16", [](DefinitionRecord& r) { r.tel = QString(16, u'5'); },
         "Telefon en fazla 15 karakter olabilir (16 karakter yazıldı)."},
        {"address of 101", [](DefinitionRecord& r) { r.adres = QString(101, u'a'); },
         "Adres en fazla 100 karakter olabilir (101 karakter yazıldı)."},
        {"description of 51", [](DefinitionRecord& r) { r.aciklama = QString(51, u'a'); },
         "Açıklama en fazla 50 karakter olabilir (51 karakter yazıldı)."},
        {"photo path of 81", [](DefinitionRecord& r) { r.foto = QString(81, u'/'); },
         "Resim dosyasının yolu en fazla 80 karakter olabilir (81 karakter yazıldı)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case keeps one case's change out of the next.
        DefinitionRecord record = validRecord();
        c.change(record);
        EXPECT_EQ(DefinitionValidation::problem(record), QString::fromUtf8(c.problem));
    }
    // 16777216 is 2 to the power 24. A single-precision number has 24 significant bits, so
    // 16777217 would be rounded to 16777216 and two definitions could end up with one number. The
    // limit stops one below.
    EXPECT_EQ(DefinitionValidation::sicilProblem(16777216),
              QStringLiteral("Numara 1 ile 16777215 arasında olmalıdır (16777216 yazıldı)."))
        << "a FLOAT no longer tells 16777216 from 16777217";
}

TEST_F(DefinitionTableTest, NewDefinitionDefaultsFollowTheLastSavedKind) {
    LastPostedTip nothingSaved;
    LastPostedTip checkpointSaved;
    checkpointSaved.remember(2);
    struct Case {
        const char* name;
        int largest;
        // A reference, so the two objects declared above must outlive the cases.
        const LastPostedTip& lastPosted;
        int sicil;
        int tip;
        const char* ad;
    };
    const Case cases[] = {
        {"empty table", 0, nothingSaved, 1, 1, "Güvenlik Görevlisi 1"},
        {"nothing saved in this run", 41, nothingSaved, 42, 1, "Güvenlik Görevlisi 1"},
        {"a checkpoint saved last", 41, checkpointSaved, 42, 2, "Kontrol Noktası 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The number is the largest one plus one, so 41 gives 42 and an empty table's 0 gives 1.
        // The kind is the one remembered last, or 1 when nothing has been saved.
        const DefinitionRecord record = NewDefinitionDefaults::make(c.largest, c.lastPosted);
        EXPECT_EQ(record.sicil, c.sicil);
        EXPECT_EQ(record.tip, c.tip);
        EXPECT_EQ(record.ad, QString::fromUtf8(c.ad));
    }
    // Over the table: the largest number of all kinds (checkpoint 9) plus one.
    const DefinitionRecord fromTable = NewDefinitionDefaults::make(table(), checkpointSaved);
    EXPECT_EQ(fromTable.sicil, 10);
    EXPECT_EQ(fromTable.ad, QStringLiteral("Kontrol Noktası 10"));
}
