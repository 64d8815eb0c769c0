// The definition search on a real embedded database: which rows a typed text
// finds in each field, in what order, and that every typed character is taken
// literally. One database for the suite; the searches only read it.
#include "definitions/DefinitionSearch.h"
#include "core/QtPrinters.h"
#include "storage/SqlStatement.h"
#include "ui/SuiteDatabase.h"

#include <gtest/gtest.h>

#include <QSqlRecord>
#include <QVariantList>

namespace {

const QString LongAddress = QString(70, QLatin1Char('x')) + QStringLiteral("SONEK");

// TIP, SICIL, AD, ADRES of the suite's definitions.
const QList<QVariantList> Definitions{
    {1, 12, QStringLiteral("Ali Veli"), QStringLiteral("İzmir")},
    {1, 112, QStringLiteral("KALİTE"), QStringLiteral("Ankara")},
    {2, 120, QStringLiteral("Nokta %_'\\"), QStringLiteral("Depo")},
    {2, 5, QStringLiteral("IRMAK"), QStringLiteral("Köprü")},
    {2, 33, QStringLiteral("Xali"), LongAddress},
    {3, 1212, QStringLiteral("Dalı"), QStringLiteral("Bahçe")},
    {4, 21, QStringLiteral("Zeytin"), QVariant()},
};

class DefinitionSearchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        suite = new SuiteDatabase;
        for (const QVariantList& row : Definitions)
            SqlStatement::run(suite->data()->ZCon(),
                              QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, ADRES) "
                                             "VALUES (?, ?, ?, ?)"),
                              row, QStringLiteral("Tanım eklenemedi: "));
    }
    static void TearDownTestSuite() {
        delete suite;
        suite = nullptr;
    }

    // The `column` values of the rows found for `text` in the field `label`.
    static QStringList found(const QString& label, const QString& text,
                             const QString& column = QStringLiteral("AD")) {
        DefinitionSearch search;
        EXPECT_TRUE(search.setLabel(label)) << label.toStdString();
        search.setText(text);
        QStringList values;
        for (const QSqlRecord& row : search.rows(suite->data()->ZCon()))
            values.append(row.value(column).toString());
        return values;
    }

    static SuiteDatabase* suite;
};

SuiteDatabase* DefinitionSearchTest::suite = nullptr;

TEST_F(DefinitionSearchTest, StartsOnTheNameWithEveryDefinitionInNameOrder) {
    const DefinitionSearch search;
    EXPECT_EQ(search.label(), QStringLiteral("İsim"));
    EXPECT_EQ(search.column(), QStringLiteral("AD"));
    const QList<QSqlRecord> rows = search.rows(suite->data()->ZCon());
    QStringList names;
    for (const QSqlRecord& row : rows)
        names.append(row.value(QStringLiteral("AD")).toString());
    EXPECT_EQ(names, (QStringList{"Ali Veli", "Dalı", "IRMAK", "KALİTE", "Nokta %_'\\", "Xali",
                                  "Zeytin"}));
    // Every column of TANIMLAR comes with the row.
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().count(), 9);
}

struct TextCase {
    const char* label;
    const char* text;
    QStringList names;
};

TEST_F(DefinitionSearchTest, FindsTheTextInTheSearchedFieldLiterallyByTheTurkishRules) {
    const TextCase cases[] = {
        // Any letter case finds the names containing "ali" in any case; the
        // capital of i is İ, so the dotless "Dalı" is not among them.
        {"İsim", "ali", {"Ali Veli", "KALİTE", "Xali"}},
        {"İsim", "ALİ", {"Ali Veli", "KALİTE", "Xali"}},
        {"İsim", "aLi", {"Ali Veli", "KALİTE", "Xali"}},
        {"İsim", "ALI", {"Dalı"}},
        {"İsim", "ırmak", {"IRMAK"}},
        {"İsim", "irmak", {}},
        // Wildcards, quotes and the escape character are only themselves.
        {"İsim", "%", {"Nokta %_'\\"}},
        {"İsim", "_", {"Nokta %_'\\"}},
        {"İsim", "'", {"Nokta %_'\\"}},
        {"İsim", "\\", {"Nokta %_'\\"}},
        {"İsim", "%_'\\", {"Nokta %_'\\"}},
        {"İsim", "a%", {}},
        {"İsim", "nothing", {}},
        // The registry number as the whole number it is, in number order.
        {"No", "12", {"Ali Veli", "KALİTE", "Nokta %_'\\", "Dalı"}},
        {"No", ".", {}},
        {"No", "000", {}},
        // The kind as its number.
        {"Tür", "4", {"Zeytin"}},
        {"Tür", "3", {"Dalı"}},
        // Only the first 70 characters of a field are searched.
        {"Adres", "xxx", {"Xali"}},
        {"Adres", "sonek", {}},
        {"Adres", "izmir", {"Ali Veli"}},
        {"Adres", "ÖPR", {"IRMAK"}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " / " + c.text);
        EXPECT_EQ(found(QString::fromUtf8(c.label), QString::fromUtf8(c.text)), c.names);
    }
}

TEST_F(DefinitionSearchTest, AnEmptyTextKeepsEveryRowInTheSearchedFieldsOrder) {
    EXPECT_EQ(found(QStringLiteral("No"), QString(), QStringLiteral("SICIL")),
              (QStringList{"5", "12", "21", "33", "112", "120", "1212"}));
}

TEST_F(DefinitionSearchTest, OffersTheLabelsInTurkishOrderAndRefusesUnknownOnes) {
    EXPECT_EQ(DefinitionSearch::sortedLabels(),
              (QStringList{"Açıklama", "Adres", "ID", "İsim", "No", "Tel", "Tür"}));
    DefinitionSearch search;
    EXPECT_FALSE(search.setLabel(QStringLiteral("SICIL")));
    EXPECT_EQ(search.label(), QStringLiteral("İsim"));
    EXPECT_TRUE(search.setLabel(QStringLiteral("Açıklama")));
    EXPECT_EQ(search.column(), QStringLiteral("ACIKLAMA"));
}

TEST_F(DefinitionSearchTest, ReadsTheNumberAsTheOperatorTypedIt) {
    EXPECT_EQ(DefinitionSearch::searchedText(QStringLiteral("SICIL"), 12.0), QStringLiteral("12"));
    EXPECT_EQ(DefinitionSearch::searchedText(QStringLiteral("SICIL"), 120.0f),
              QStringLiteral("120"));
    EXPECT_EQ(DefinitionSearch::searchedText(QStringLiteral("TEL"), QVariant()), QString());
}

} // namespace
