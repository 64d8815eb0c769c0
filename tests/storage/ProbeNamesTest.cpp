// The probe names of VARDELON as the main window's probe panel reads them.
#include "StorageFixture.h"

#include "core/AppError.h"
#include "storage/ProbeNames.h"

#include <QSqlQuery>
#include <optional>

namespace {

// The two rows cover a name stored with blanks around it and 32767, the highest number a SMALLINT
// can hold.
class ProbeNamesTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        QSqlQuery insert(data().ZCon());
        ASSERT_TRUE(insert.exec(
            QStringLiteral("INSERT INTO VARDELON (SNO, AD) VALUES (12, '  Kapı Nöbeti  ')")));
        ASSERT_TRUE(
            insert.exec(QStringLiteral("INSERT INTO VARDELON (SNO, AD) VALUES (32767, 'Son')")));
    }
};

TEST_F(ProbeNamesTest, NamesByProbeNumber) {
    // No value stands for a probe without a row, as with 13. The blanks around the stored name of
    // 12 are trimmed off.
    const struct {
        quint16 number;
        std::optional<QString> name;
    } cases[] = {
        {12, QStringLiteral("Kapı Nöbeti")},
        {13, std::nullopt},
        {32767, QStringLiteral("Son")},
        // Above SMALLINT: no row can carry it, and the server is not asked.
        {32768, std::nullopt},
        {65535, std::nullopt},
    };
    const ProbeNames names(data().ZCon());
    for (const auto& c : cases)
        EXPECT_EQ(names.nameOf(c.number), c.name) << c.number;
}

TEST_F(ProbeNamesTest, AFailedReadIsAnErrorNotAMissingName) {
    // A default-made QSqlDatabase is invalid, so the read must fail. The braces matter: with
    // parentheses this line would declare a function. Returning no value here would make a broken
    // connection look like a probe without a name.
    const ProbeNames names{QSqlDatabase()};
    try {
        names.nameOf(12);
        FAIL() << "a read without a database must fail";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Vardelon adı okunamadı: ")))
            << error.message().toStdString();
    }
}

} // namespace
