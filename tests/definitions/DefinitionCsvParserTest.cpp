#include "definitions/DefinitionCsvParser.h"

#include "DefinitionTestPrinters.h"
#include "StorageFixture.h" // readable Qt values in failure messages

#include <gtest/gtest.h>

namespace {

// Fills the members in the order line, reason. The reasons hold Turkish letters, so the bytes are
// decoded as UTF-8 to compare equal with the parser's text.
DefinitionRefusal refusal(int line, const char* reason) {
    return {line, QString::fromUtf8(reason)};
}

TEST(DefinitionCsvParser, FindsTheColumnsByCaptionInAnyOrderAndSpelling) {
    const DefinitionCsvContent content = DefinitionCsvParser::parse(
        "AÇIKLAMA;Telefon:;adres;id;ISIM;no;TÜR;Renk;\n"
        "Gece;0212 555 00 11;Cami Sk. 3;a1b2c3d4;Ayşe Çelik;12;1;mavi;\n");
    ASSERT_TRUE(content.refusals.isEmpty()) << content.refusals.first().reason.toStdString();
    ASSERT_EQ(content.definitions.size(), 1);
    const ImportedDefinition& d = content.definitions.first();
    EXPECT_EQ(d.line, 2);
    EXPECT_EQ(d.tip, 1);
    EXPECT_EQ(d.sicil, 12);
    EXPECT_EQ(d.ad, QStringLiteral("Ayşe Çelik"));
    // The eight digits a1b2c3d4 turn to upper case and get 0000 in front, so both spellings of a
    // TOM end up as the same text.
    EXPECT_EQ(d.tomId, QStringLiteral("0000A1B2C3D4"));
    EXPECT_EQ(d.tel, QStringLiteral("0212 555 00 11"));
    EXPECT_EQ(d.adres, QStringLiteral("Cami Sk. 3"));
    EXPECT_EQ(d.aciklama, QStringLiteral("Gece"));
    // Renk is reported, but its value "mavi" refuses nothing: an extra column does not cost the
    // line.
    EXPECT_EQ(content.unknownColumns, QStringList{QStringLiteral("Renk")});
}

TEST(DefinitionCsvParser, TakesTheTableColumnNamesAsCaptions) {
    // Commas separate the fields here, where the other tests use semicolons, and the twelve-digit
    // TOMID comes out unchanged.
    const DefinitionCsvContent content = DefinitionCsvParser::parse(
        "TIP,SICIL,AD,TOMID,TEL,ADRES,ACIKLAMA\n2,5,Kapı,0000000000FF,1,2,3\n");
    ASSERT_EQ(content.definitions.size(), 1);
    EXPECT_EQ(content.definitions.first().tomId, QStringLiteral("0000000000FF"));
    EXPECT_TRUE(content.unknownColumns.isEmpty());
}

struct TipCase {
    const char* text;
    int tip;
};

TEST(DefinitionCsvParser, ReadsTheKindAsANumberOrAName) {
    // Names match in any letter case and with spaces around them, and "Arac" without the cedilla
    // still gives 4.
    const TipCase cases[] = {
        {"1", 1},
        {"4", 4},
        {"Güvenlik Görevlisi", 1},
        {"KONTROL NOKTASI", 2},
        {"olay kodu", 3},
        {"Arac", 4},
        {" Araç ", 4},
    };
    for (const TipCase& c : cases) {
        const QByteArray file = QByteArray("Tür;No\n") + c.text + ";1\n";
        const DefinitionCsvContent content = DefinitionCsvParser::parse(file);
        ASSERT_EQ(content.definitions.size(), 1) << c.text;
        EXPECT_EQ(content.definitions.first().tip, c.tip) << c.text;
    }
}

struct RefusalCase {
    const char* line; // under the header "Tür;No;İsim;ID;Telefon;Adres;Açıklama"
    const char* reason;
};

// Every fault of a line on its own; the line is the file's line 2.
TEST(DefinitionCsvParser, RefusesEachFaultOfALineWithItsReason) {
    // Fields missing at the end of a line count as empty, so a row can stop at the field it is
    // about. No runs from 1 to 16777215; 16777216 is one too many, and the twenty-digit number,
    // beyond 64 bits, is still called too large and not a faulty number. A TOM id needs 8 hex
    // digits, or 12 that begin with 0000: 0001A1B2C3D4 has the length but not the zeros.
    const RefusalCase cases[] = {
        {";1", "Tür boş"},
        {"5;1", "Tür bilinmiyor: \"5\""},
        {"0;1", "Tür bilinmiyor: \"0\""},
        {"Bekçi;1", "Tür bilinmiyor: \"Bekçi\""},
        {"1;abc", "No bir tam sayı değil: \"abc\""},
        {"1;12.5", "No bir tam sayı değil: \"12.5\""},
        {"1;1e3", "No bir tam sayı değil: \"1e3\""},
        {"1;0", "No 1'den küçük: 0"},
        {"1;-4", "No 1'den küçük: -4"},
        {"1;16777216", "No 16 777 215'ten büyük: 16777216"},
        {"1;99999999999999999999", "No 16 777 215'ten büyük: 99999999999999999999"},
        {"1;1;;;0123456789012345", "Telefon 15 karakterden uzun (16 karakter)"},
        {"1;1;Ж", "İsim, Türkçe kod sayfasında (Windows-1254) olmayan bir karakter içeriyor"},
        {"1;1;;A1B2C3D", "ID bir TOM kimliği değil: \"A1B2C3D\" (8 onaltılık rakam ya da \"0000\" "
                         "ve 8 onaltılık rakam beklenir)"},
        {"1;1;;0001A1B2C3D4", "ID bir TOM kimliği değil: \"0001A1B2C3D4\" (8 onaltılık rakam ya da "
                              "\"0000\" ve 8 onaltılık rakam beklenir)"},
        {"1;1;;A1B2C3DG",
         "ID bir TOM kimliği değil: \"A1B2C3DG\" (8 onaltılık rakam ya da \"0000\" "
         "ve 8 onaltılık rakam beklenir)"},
        {"1;1;;;;;;fazla", "Başlıkta sütunu olmayan bir alanda değer var"},
        {"1;\"1", "Tırnak kapanmamış: kayıt dosyanın sonuna kadar sürüyor"},
    };
    for (const RefusalCase& c : cases) {
        const QByteArray file =
            QByteArray("Tür;No;İsim;ID;Telefon;Adres;Açıklama\n") + c.line + "\n";
        const DefinitionCsvContent content = DefinitionCsvParser::parse(file);
        EXPECT_TRUE(content.definitions.isEmpty()) << c.line;
        // Comparing the whole list also proves that one fault gives one reason, with no second
        // refusal following from it.
        EXPECT_EQ(content.refusals, QList<DefinitionRefusal>{refusal(2, c.reason)}) << c.line;
    }
}

TEST(DefinitionCsvParser, TheLongestTextsFitAndLongerOnesAreRefused) {
    const QString header = QStringLiteral("Tür;No;İsim;Telefon;Adres;Açıklama\n");
    // Every text has exactly its limit: 40, 15, 100 and 50. The limits count characters, not
    // bytes: 40 times ğ is 80 bytes in UTF-8 and still fits.
    const QString fits =
        QStringLiteral("1;1;%1;%2;%3;%4\n")
            .arg(QString(40, u'ğ'), QString(15, u'5'), QString(100, u'Ş'), QString(50, u'ı'));
    // One character more in every text. The number 2 keeps this line from also repeating the kind
    // and number of the line before.
    const QString tooLong =
        QStringLiteral("1;2;%1;%2;%3;%4\n")
            .arg(QString(41, u'ğ'), QString(16, u'5'), QString(101, u'Ş'), QString(51, u'ı'));
    const DefinitionCsvContent content =
        DefinitionCsvParser::parse((header + fits + tooLong).toUtf8());
    ASSERT_EQ(content.definitions.size(), 1);
    EXPECT_EQ(content.definitions.first().line, 2);
    EXPECT_EQ(content.refusals,
              (QList<DefinitionRefusal>{refusal(3, "İsim 40 karakterden uzun (41 karakter)"),
                                        refusal(3, "Telefon 15 karakterden uzun (16 karakter)"),
                                        refusal(3, "Adres 100 karakterden uzun (101 karakter)"),
                                        refusal(3, "Açıklama 50 karakterden uzun (51 karakter)")}));
}

TEST(DefinitionCsvParser, ALineWithSeveralFaultsGivesEveryReason) {
    // A fault does not end the checking of its line: the unknown kind, the faulty number and the
    // short id give three refusals with the same line number, in the order Tür, No, ID.
    const DefinitionCsvContent content = DefinitionCsvParser::parse("Tür;No;ID\nUçak;x;123\n");
    EXPECT_EQ(
        content.refusals,
        (QList<DefinitionRefusal>{
            refusal(2, "Tür bilinmiyor: \"Uçak\""), refusal(2, "No bir tam sayı değil: \"x\""),
            refusal(2, "ID bir TOM kimliği değil: \"123\" (8 onaltılık rakam ya da \"0000\" "
                       "ve 8 onaltılık rakam beklenir)")}));
}

// The same kind and number, or the same TOM in either spelling, on a later
// line; the same number of another kind is another definition.
TEST(DefinitionCsvParser, RefusesTheLinesThatRepeatAKeyOrATomOfTheFile) {
    const DefinitionCsvContent content = DefinitionCsvParser::parse("Tür;No;ID\n"
                                                                    "1;7;a1000001\n"
                                                                    "2;7;0000A1000002\n"
                                                                    "Güvenlik Görevlisi;7;\n"
                                                                    "3;8;0000a1000001\n"
                                                                    "3;9;\n"
                                                                    "3;10;\n");
    EXPECT_EQ(content.definitions.size(), 4);
    EXPECT_EQ(content.refusals,
              (QList<DefinitionRefusal>{refusal(4, "Aynı Tür ve No dosyanın 2. satırında da var"),
                                        refusal(5, "Aynı ID dosyanın 2. satırında da var")}));
}

struct HeaderCase {
    const char* file;
    const char* reason;
};

TEST(DefinitionCsvParser, AHeaderItCannotReadRefusesTheWholeFileAtItsLine) {
    // No and SICIL are captions of one column, so together they count as a repeat. An empty first
    // line is taken as the header and not skipped, so the reason is the missing Tür; with no bytes
    // at all the file is called empty instead.
    const HeaderCase cases[] = {
        {"No;İsim\n1;Ali\n", "Başlıkta \"Tür\" sütunu yok"},
        {"Tür;No;SICIL\n1;1;2\n", "Başlıkta \"No\" sütunu iki kez var"},
        {"", "Dosya boş: başlık satırı yok"},
        {"\n1;2\n", "Başlıkta \"Tür\" sütunu yok"},
    };
    for (const HeaderCase& c : cases) {
        const DefinitionCsvContent content = DefinitionCsvParser::parse(c.file);
        EXPECT_TRUE(content.definitions.isEmpty()) << c.file;
        EXPECT_EQ(content.refusals, QList<DefinitionRefusal>{refusal(1, c.reason)}) << c.file;
    }
}

TEST(DefinitionCsvParser, SkipsBlankLinesAndLeavesMissingFieldsEmpty) {
    const DefinitionCsvContent content =
        DefinitionCsvParser::parse("Tür;No;İsim;Adres\n\n1;3\n;;;\n  ; ;\n2;4;\"a\nb\";x\n");
    ASSERT_TRUE(content.refusals.isEmpty());
    ASSERT_EQ(content.definitions.size(), 2);
    EXPECT_EQ(content.definitions[0].line, 3);
    // The record "1;3" ends before İsim and Adres, and both come out empty without a refusal.
    EXPECT_TRUE(content.definitions[0].ad.isEmpty());
    EXPECT_TRUE(content.definitions[0].adres.isEmpty());
    EXPECT_EQ(content.definitions[1].line, 6);
    EXPECT_EQ(content.definitions[1].ad, QStringLiteral("a\nb"));
}

TEST(DefinitionCsvParser, AnEmptyNumberIsLeftForTheImportToGive) {
    // A sicil of 0 means no number yet. It cannot be mistaken for a typed value, because a 0 in
    // the file is refused as below 1. A missing No column gives the same result as an empty field.
    const DefinitionCsvContent content = DefinitionCsvParser::parse("Tür;No\n1;\n1;\n");
    ASSERT_EQ(content.definitions.size(), 2); // no duplicate: neither has a number yet
    EXPECT_EQ(content.definitions[0].sicil, 0);
    const DefinitionCsvContent noColumn = DefinitionCsvParser::parse("Tür\n2\n");
    ASSERT_EQ(noColumn.definitions.size(), 1);
    EXPECT_EQ(noColumn.definitions[0].sicil, 0);
}

} // namespace
