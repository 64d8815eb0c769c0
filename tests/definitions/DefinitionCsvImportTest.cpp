#include "definitions/DefinitionCsvImport.h"

#include "DefinitionTestPrinters.h"
#include "StorageFixture.h"
#include "core/AppError.h"
#include "core/Windows1254Codec.h"

#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

// Seven columns, so a line without values after its name still needs the four separators that
// follow.
const QByteArray header = "Tür;No;İsim;ID;Telefon;Adres;Açıklama\n";

// Refusals are compared by line and by full text, so a reworded message has to be changed here
// too.
DefinitionRefusal refusal(int line, const char* reason) {
    return {line, QString::fromUtf8(reason)};
}

// The main database with auto-commit on, as the import needs it; what the
// import stored is read through a connection of the test's own, so only
// committed rows are seen.
class DefinitionCsvImportTest : public StorageTest {
protected:
    // The databases have to be open before auto-commit is set and before the second connection is
    // made.
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        data().setMainAutoCommit(true);
        side = std::make_unique<SideConnection>(mainDbPath());
    }
    void TearDown() override {
        // The extra connection goes first, before the base class takes down what it set up.
        side.reset();
        StorageTest::TearDown();
    }

    DefinitionImportResult import(const QByteArray& bytes, bool dryRun = false) {
        return DefinitionCsvImport::runOnBytes(data().ZCon(), bytes, dryRun);
    }
    // Inserts through the side connection, so the row is there for the import to run into. exec()
    // answers with the error text, empty on success; without a tomId the column becomes NULL.
    void define(int tip, int sicil, const QString& ad, const QVariant& tomId = QVariant()) {
        ASSERT_EQ(side->exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) "
                                            "VALUES (?, ?, ?, ?)"),
                             {tip, sicil, ad, tomId}),
                  QString());
    }
    // "TIP|SICIL|AD|TOMID|TEL|ADRES|ACIKLAMA" by TIP and SICIL, NULL as "-".
    QStringList rows() const {
        // In SQL a NULL joined to a text makes the whole result NULL, so the columns that may be
        // empty go through COALESCE.
        QStringList texts;
        for (const QVariant& row : side->column(QStringLiteral(
                 "SELECT TIP || '|' || CAST(SICIL AS INTEGER) || '|' || COALESCE(AD, '-') || '|' "
                 "|| COALESCE(TOMID, '-') || '|' || COALESCE(TEL, '-') || '|' || "
                 "COALESCE(ADRES, '-') || '|' || COALESCE(ACIKLAMA, '-') FROM TANIMLAR "
                 "ORDER BY TIP, SICIL")))
            texts.append(row.toString());
        return texts;
    }
    int rowCount() const {
        return side->scalar(QStringLiteral("SELECT COUNT(*) FROM TANIMLAR")).toInt();
    }

    std::unique_ptr<SideConnection> side;
};

TEST_F(DefinitionCsvImportTest, StoresEveryDefinitionOfTheFileWithEmptyFieldsAsNull) {
    // The kind may be given by number or by name. An ID is padded to twelve digits and
    // upper-cased: a1b2c3d4 is stored as 0000A1B2C3D4. Two lines share No 3 without a clash
    // because the key is kind and number together.
    const DefinitionImportResult result =
        import(header + "1;3;Ali Kaya;a1b2c3d4;0555;Cami Sk.;gece\n"
                        "Kontrol Noktası;3;Depo;;;;\n"
                        "4;9;34 ABC 12;0000ffff0001;;;\n");
    EXPECT_TRUE(result.refusals.isEmpty());
    EXPECT_EQ(result.accepted, 3);
    EXPECT_EQ(result.stored, 3);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|3|Ali Kaya|0000A1B2C3D4|0555|Cami Sk.|gece"),
                                   QStringLiteral("2|3|Depo|-|-|-|-"),
                                   QStringLiteral("4|9|34 ABC 12|0000FFFF0001|-|-|-")}));
}

// Numbers follow the largest of every kind, in the database and in the file
// (50 here), as the definition window gives them; names are the kind's and the number.
TEST_F(DefinitionCsvImportTest, GivesTheNextFreeNumberAndTheWindowsNameToLinesWithout) {
    define(3, 41, QStringLiteral("Yangın"));
    const DefinitionImportResult result = import("Tür;No;İsim\n"
                                                 "2;;\n"
                                                 "1;50;\n"
                                                 "2;;Kapı\n");
    EXPECT_TRUE(result.refusals.isEmpty());
    EXPECT_EQ(result.stored, 3);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|50|Güvenlik Görevlisi 50|-|-|-|-"),
                                   QStringLiteral("2|51|Kontrol Noktası 51|-|-|-|-"),
                                   QStringLiteral("2|52|Kapı|-|-|-|-"),
                                   QStringLiteral("3|41|Yangın|-|-|-|-")}));
}

TEST_F(DefinitionCsvImportTest, RefusesKeysAndTomsTheDatabaseHoldsAndStoresNothing) {
    define(1, 5, QStringLiteral("Ali"), QStringLiteral("0000A1000001"));
    define(2, 6, QStringLiteral("Kapı"), QStringLiteral("0000a1000002")); // any case
    const DefinitionImportResult result = import(header + "1;5;Veli;;;;\n"
                                                          "3;5;Yangın;;;;\n"
                                                          "4;7;;A1000002;;;\n"
                                                          "2;8;;0000A1000001;;;\n");
    EXPECT_EQ(
        result.refusals,
        (QList<DefinitionRefusal>{
            refusal(2, "Bu Tür ve No ile bir tanım veritabanında zaten var"),
            refusal(4, "Bu TOM, 'Kapı' isminde ve Türü: 'Kontrol Noktası' olarak kayıtlı"),
            refusal(5, "Bu TOM, 'Ali' isminde ve Türü: 'Güvenlik Görevlisi' olarak kayıtlı")}));
    EXPECT_EQ(result.accepted, 1);
    // The one accepted line is held back as well, because the others were refused.
    EXPECT_EQ(result.stored, 0);
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(DefinitionCsvImportTest, NumbersBeyondTheLargestSicilAreRefused) {
    // 16777215 is the largest number allowed, so the next free one, 16777216, cannot be given.
    define(1, 16777215, QStringLiteral("Son"));
    const DefinitionImportResult result = import("Tür;No\n2;\n");
    EXPECT_EQ(result.refusals, QList<DefinitionRefusal>{refusal(
                                   2, "No boş ve sıradaki boş numara 16 777 215'ten büyük")});
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(DefinitionCsvImportTest, ADryRunChecksEverythingAndStoresNothing) {
    define(1, 1, QStringLiteral("Ali"));
    const DefinitionImportResult good = import("Tür;No\n1;2\n2;1\n", true);
    EXPECT_TRUE(good.refusals.isEmpty());
    EXPECT_EQ(good.accepted, 2);
    EXPECT_EQ(good.stored, 0);
    const DefinitionImportResult bad = import("Tür;No\n1;2\n1;1\n", true);
    EXPECT_EQ(bad.refusals, QList<DefinitionRefusal>{
                                refusal(3, "Bu Tür ve No ile bir tanım veritabanında zaten var")});
    EXPECT_EQ(rowCount(), 1);
    // The connection is left as it was found: a real import goes on.
    EXPECT_EQ(import("Tür;No\n1;2\n").stored, 1);
}

// 1 000 definitions on lines 2 to 1001, five of them faulty in five ways.
class ThousandLines {
public:
    static constexpr int Count = 1000;
    // Has to name the same lines as the cases in line() below; the test compares the import's
    // refusals with this set.
    const std::set<int> badLines = {7, 250, 512, 760, 1001};

    QByteArray file(bool withBadLines) const {
        QByteArray bytes = header;
        for (int line = 2; line <= Count + 1; ++line) {
            if (!withBadLines && badLines.count(line))
                continue;
            // The loop variable hides the function of the same name, hence this->.
            bytes += this->line(line);
        }
        return bytes;
    }

private:
    static QByteArray line(int line) {
        const QByteArray tom = QByteArray::number(0xB0000000u + uint(line), 16);
        switch (line) {
        case 7:
            return "Bekçi;7;;;;;\n"; // no such kind
        case 250:
            return "2;16777216;;;;;\n"; // beyond SICIL
        case 512:
            return "2;512;;b0000002;;;\n"; // the TOM of line 2
        // One letter more than the 40 a name may have.
        case 760:
            return "2;760;" + QByteArray(41, 'x') + ";;;;\n"; // name too long
        case 1001:
            return "2;1001;;c0000001;;;\n"; // a TOM the database gives another
        default:
            return "2;" + QByteArray::number(line) + ";Nokta " + QByteArray::number(line) + ";" +
                   tom + ";;;\n";
        }
    }
};

TEST_F(DefinitionCsvImportTest, AThousandLinesWithFiveBadOnesStoreNothingAndNameExactlyThose) {
    define(1, 1, QStringLiteral("Ali"), QStringLiteral("0000C0000001"));
    const ThousandLines lines;
    const DefinitionImportResult refused = import(lines.file(true));
    std::set<int> refusedLines;
    for (const DefinitionRefusal& refusal : refused.refusals)
        refusedLines.insert(refusal.line);
    EXPECT_EQ(refusedLines, lines.badLines);
    // The set above would hide a line refused twice, so the refusals are counted as well.
    EXPECT_EQ(refused.refusals.size(), 5);
    EXPECT_EQ(refused.stored, 0);
    EXPECT_EQ(rowCount(), 1);

    const DefinitionImportResult stored = import(lines.file(false));
    EXPECT_TRUE(stored.refusals.isEmpty());
    EXPECT_EQ(stored.stored, 995);
    // The 995 good lines and the row defined at the start.
    EXPECT_EQ(rowCount(), 996);
    EXPECT_EQ(side->scalar(QStringLiteral("SELECT AD FROM TANIMLAR WHERE TIP = 2 AND SICIL = 1000"))
                  .toString(),
              QStringLiteral("Nokta 1000"));
}

// 40 Turkish letters take 40 bytes in the WIN1254 database, from either encoding.
TEST_F(DefinitionCsvImportTest, FortyTurkishLettersRoundTripThroughTheDatabase) {
    // Twelve letters four times make 48, cut to 40. In UTF-8 they take 80 bytes, so a length check
    // on the file's bytes would wrongly refuse the name.
    const QString name = QStringLiteral("ĞÜŞİÖÇğüşıöç").repeated(4).left(40);
    ASSERT_EQ(name.size(), 40);
    const QString utf8Line = QStringLiteral("1;1;%1;;;;\n").arg(name);
    const QString codePageLine = QStringLiteral("1;2;%1;;;;\n").arg(name);
    EXPECT_EQ(import(header + utf8Line.toUtf8()).stored, 1);
    // The same name under No 2, this time as Windows-1254 bytes, which the import has to recognise
    // by itself.
    EXPECT_EQ(import(Windows1254Codec::encode(QString::fromUtf8(header) + codePageLine)).stored, 1);
    EXPECT_EQ(side->column(QStringLiteral("SELECT AD FROM TANIMLAR ORDER BY SICIL")),
              (QVariantList{name, name}));
}

// A failure of the server half-way (a check the site added) rolls back the rows
// already inserted.
TEST_F(DefinitionCsvImportTest, AServerErrorRollsBackEveryRowAndSaysWhy) {
    ASSERT_EQ(side->exec(QStringLiteral(
                  "ALTER TABLE TANIMLAR ADD CONSTRAINT HAYALET_YOK CHECK (AD <> 'Hayalet')")),
              QString());
    QByteArray file = "Tür;No;İsim\n";
    // The seventh of ten rows breaks the constraint, so six inserts have already succeeded when
    // the server refuses. The other rows have no name and get the one made from kind and number.
    for (int sicil = 1; sicil <= 10; ++sicil)
        file += "1;" + QByteArray::number(sicil) + (sicil == 7 ? ";Hayalet\n" : ";\n");
    // Caught by hand because the message matters: it has to open with the import's own words and
    // carry the server's text, recognisable by the constraint's name.
    try {
        import(file);
        FAIL() << "the server's refusal was not raised";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Tanımlar kaydedilemedi: ")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("HAYALET_YOK")))
            << error.message().toStdString();
    }
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(import("Tür;No\n1;1\n").stored, 1); // and the connection is usable
}

TEST_F(DefinitionCsvImportTest, ReadsTheFileByItsPath) {
    const QString path = home() + QStringLiteral("tanimlar.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Tür,No,İsim\r\n3,4,Yangın\r\n");
    // Closed before the import so that the buffered bytes are in the file when it is read.
    file.close();
    EXPECT_EQ(DefinitionCsvImport::run(data().ZCon(), path, false).stored, 1);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("3|4|Yangın|-|-|-|-")});
    // A file that cannot be found is an error, not an import of nothing.
    EXPECT_THROW(DefinitionCsvImport::run(data().ZCon(), home() + QStringLiteral("yok.csv"), false),
                 AppError);
}

// A connection inside a transaction of its own (ZCon with auto-commit off) is
// refused rather than written to in a transaction the import would not end.
TEST_F(DefinitionCsvImportTest, RefusesAConnectionThatIsInATransactionAlready) {
    data().setMainAutoCommit(false);
    EXPECT_THROW(import("Tür;No\n1;1\n"), AppError);
    // Back to the state SetUp left, before the count confirms that nothing was written.
    data().setMainAutoCommit(true);
    EXPECT_EQ(rowCount(), 0);
}

} // namespace
