#include "definitions/CsvReader.h"

#include "StorageFixture.h" // readable Qt values in failure messages

#include <gtest/gtest.h>

namespace {

QStringList fieldsOf(const CsvRecord& record) {
    return record.fields;
}

QStringList texts(std::initializer_list<const char*> utf8) {
    QStringList list;
    for (const char* text : utf8)
        list.append(QString::fromUtf8(text));
    return list;
}

struct EncodingCase {
    const char* what;
    QByteArray bytes;
};

TEST(CsvReader, ReadsUtf8WithOrWithoutByteOrderMarkAndWindows1254) {
    const EncodingCase cases[] = {
        {"UTF-8", QByteArray("T\xC3\xBCr;\xC4\xB0sim\n1;\xC5\x9E\xC3\xBCkr\xC3\xBC "
                             "\xC3\x87\xC4\xB1\xC4\x9F\n")},
        {"UTF-8 with a byte-order mark",
         QByteArray("\xEF\xBB\xBFT\xC3\xBCr;\xC4\xB0sim\n1;\xC5\x9E\xC3\xBCkr\xC3\xBC "
                    "\xC3\x87\xC4\xB1\xC4\x9F\n")},
        {"Windows-1254", QByteArray("T\xFCr;\xDDsim\n1;\xDE\xFCkr\xFC \xC7\xFD\xF0\n")},
    };
    for (const EncodingCase& c : cases) {
        const QList<CsvRecord> records = CsvReader::read(c.bytes);
        ASSERT_EQ(records.size(), 2) << c.what;
        EXPECT_EQ(fieldsOf(records[0]), texts({"Tür", "İsim"})) << c.what;
        EXPECT_EQ(fieldsOf(records[1]), texts({"1", "Şükrü Çığ"})) << c.what;
    }
}

// One byte of Windows-1254 among UTF-8 makes the whole file Windows-1254: a
// spreadsheet writes a file in one encoding, and the UTF-8 letters that came
// before are read as their two code-page letters rather than lost.
TEST(CsvReader, AFileThatIsNotValidUtf8ThroughoutIsWindows1254) {
    const QString text = CsvReader::decode(QByteArray("\xC3\xBC;\xFC"));
    EXPECT_EQ(text, QStringLiteral("Ã¼;ü"));
    // A UTF-8 letter cut at the end of the file is not valid UTF-8 either.
    EXPECT_EQ(CsvReader::decode(QByteArray("a\xC3")), QStringLiteral("aÃ"));
}

struct SeparatorCase {
    const char* header;
    char separator;
};

TEST(CsvReader, TakesTheSeparatorTheHeaderHasMoreOf) {
    const SeparatorCase cases[] = {
        {"Tür;No;İsim", ';'},
        {"Tür,No,İsim", ','},
        {"Tür;\"No,İsim,x\"", ';'}, // commas inside quotes do not count
        {"Tür;No,İsim", ';'},       // a tie: the Turkish lists' separator
        {"Tür", ';'},
        {"Tür,No\nA;B;C;D", ','}, // later lines do not count
    };
    for (const SeparatorCase& c : cases)
        EXPECT_EQ(CsvReader::separatorOf(QString::fromUtf8(c.header)), QLatin1Char(c.separator))
            << c.header;
}

TEST(CsvReader, QuotedFieldsHoldSeparatorsDoubledQuotesAndLineBreaks) {
    const QList<CsvRecord> records =
        CsvReader::read("Tür,İsim,Adres\r\n"
                        "1,\"Kaya, Ali\",\"Cami \"\"Yeni\"\" Sk.\r\nNo 3\"\r\n"
                        "2,\"\",x\"y\"\n"
                        "3,\"ab\"c,\"\"\"\"\n");
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(fieldsOf(records[1]), texts({"1", "Kaya, Ali", "Cami \"Yeni\" Sk.\nNo 3"}));
    EXPECT_EQ(fieldsOf(records[2]), texts({"2", "", "x\"y\""})); // a quote inside is a letter
    EXPECT_EQ(fieldsOf(records[3]), texts({"3", "abc", "\""}));
}

// The line of a record is where it starts in the file, counting the line breaks
// inside quoted fields and every kind of line end.
TEST(CsvReader, NumbersRecordsByThePhysicalLineTheyStartOn) {
    const QList<CsvRecord> records =
        CsvReader::read("a;b\r\n1;\"x\n\ny\"\n2;z\r3;w\r\n\n4;\"q\r\nr\"");
    QList<int> lines;
    for (const CsvRecord& record : records)
        lines.append(record.line);
    EXPECT_EQ(lines, (QList<int>{1, 2, 5, 6, 7, 8}));
    EXPECT_EQ(fieldsOf(records[4]), QStringList{QString()}); // the empty line
    EXPECT_EQ(fieldsOf(records[5]), texts({"4", "q\nr"}));   // no line end after the last
}

TEST(CsvReader, EmptyFieldsAndTrailingSeparatorsAreFields) {
    const QList<CsvRecord> records = CsvReader::read("a;b;c\n;;\n1;2;\n");
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(fieldsOf(records[1]), texts({"", "", ""}));
    EXPECT_EQ(fieldsOf(records[2]), texts({"1", "2", ""}));
    EXPECT_TRUE(CsvReader::read(QByteArray()).isEmpty());
}

TEST(CsvReader, AQuoteThatNeverClosesRunsToTheEndAndIsMarked) {
    const QList<CsvRecord> records = CsvReader::read("a;b\n1;\"open\n2;x\n");
    ASSERT_EQ(records.size(), 2);
    EXPECT_FALSE(records[0].unterminatedQuote);
    EXPECT_TRUE(records[1].unterminatedQuote);
    EXPECT_EQ(fieldsOf(records[1]), texts({"1", "open\n2;x\n"}));
}

} // namespace
