/*
 * These tests drive IniFile from bytes to values and back. Most parse a literal, look keys up or
 * set them, and then compare either the values or the bytes from toBytes, often after parsing
 * those bytes into a second IniFile. A lookup gives an optional, so a key that was not found
 * differs from a key with an empty value. The last two tests use load and save on a temporary
 * folder and check the results reported for missing, unreadable and unwritable paths.
 */
#include "core/IniFile.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

IniFile parsed(const QByteArray& bytes) {
    IniFile ini;
    ini.parse(bytes);
    return ini;
}

struct LookupCase {
    const char* section;
    const char* key;
    // std::nullopt means the key was not found, while an empty string means the line is there with
    // nothing after the equals sign.
    std::optional<QString> expected;
};

TEST(IniFile, ReadsSectionsAndKeys) {
    // The text packs many rules into one file: "Esit=a=b" splits at the first equals sign, "[
    // secenekler ]" matches without its blanks and in either case, and blanks around "Acme Ltd"
    // are dropped although a value of blanks alone is kept.
    const IniFile ini = parsed("; comment\n"
                               "Global=outside any section\n"
                               "[SETUP]\n"
                               "ComPort=COM3\n"
                               "  FIRMA =  Acme Ltd  \n"
                               "KULLANICI= \n"
                               "Bos=\n"
                               "Esit=a=b\n"
                               "comport=COM9\n"
                               "# KEY=hidden\n"
                               "[ secenekler ]\n"
                               "OtoSil=0\n"
                               "Uc=   \n"
                               "[SETUP]\n"
                               "Sonra=later\n");
    const LookupCase cases[] = {
        {"SETUP", "ComPort", QStringLiteral("COM3")}, // the first occurrence wins
        {"setup", "COMPORT", QStringLiteral("COM3")},
        {"SETUP", "FIRMA", QStringLiteral("Acme Ltd")},
        {"SETUP", "KULLANICI", QStringLiteral(" ")}, // blanks only: kept as written
        {"SETUP", "Bos", QStringLiteral("")},
        {"SETUP", "Esit", QStringLiteral("a=b")},
        {"SETUP", "# KEY", std::nullopt},
        {"SETUP", "Sonra", QStringLiteral("later")}, // a repeated section is still searched
        {"SECENEKLER", "OtoSil", QStringLiteral("0")},
        {"SECENEKLER", "Uc", QStringLiteral("   ")},
        {"SECENEKLER", "ComPort", std::nullopt},
        {"", "Global", std::nullopt},
        {"YOK", "ComPort", std::nullopt},
    };
    for (const LookupCase& c : cases) {
        // The trace names the section and key of the row, since the failure would otherwise point
        // at the same line for the whole table.
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected);
    }
    // The form with a third argument returns that default when the section or key is not found,
    // instead of an empty optional.
    EXPECT_EQ(ini.value("YOK", "x", "default"), "default");
}

TEST(IniFile, SkipsMalformedLinesWithoutLosingTheOthers) {
    const QByteArray longLine = "Long=" + QByteArray(1024 * 1024, 'x');
    // The broken lines stand before "Before=1", so finding that key in SETUP shows that
    // "[unclosed" neither ended the section nor began a new one.
    QByteArray bytes = "[SETUP]\n"
                       "no equals sign here\n"
                       "=value without key\n"
                       "[unclosed\n"
                       "Before=1\n";
    // The length is passed because a QByteArray made from a plain literal stops at the first NUL.
    // The 8 counts "Nul=a", the NUL, "b" and the line feed.
    bytes += QByteArray("Nul=a\0b\n", 8);
    bytes += "Binary=\x01\x02\xff\xfe\n";
    bytes += longLine + "\n";
    bytes += "After=2\n";
    const IniFile ini = parsed(bytes);
    EXPECT_EQ(ini.value("SETUP", "Before"), QStringLiteral("1"));
    EXPECT_EQ(ini.value("SETUP", "After"), QStringLiteral("2"));
    // These keys belong to the skipped lines: the empty key stands for "=value without key", and
    // "unclosed" for the header without its bracket.
    for (const char* key : {"Nul", "Binary", "Long", "unclosed", ""})
        EXPECT_EQ(ini.value("SETUP", key), std::nullopt) << key;
    // The skipped lines stay in the file when it is written back.
    EXPECT_TRUE(ini.toBytes().contains(longLine));
    // Skipped lines must also keep their places, so the start of the output is compared byte for
    // byte with the start of the input.
    EXPECT_TRUE(ini.toBytes().startsWith("[SETUP]\nno equals sign here\n=value without key\n"
                                         "[unclosed\nBefore=1\n"));
}

TEST(IniFile, DecodesEachLineAsUtf8OrWindows1254) {
    // One file mixes both encodings, with a Windows-1254 line between two UTF-8 ones, so a single
    // decision for the whole file would garble one of the names. The byte-order mark in front must
    // not hide the section header either.
    QByteArray bytes = "\xEF\xBB\xBF[SETUP]\r\n";
    bytes += "FIRMA=\xC5\x9E"
             "irket\r\n";                            // UTF-8 "Şirket"
    // The "e" of "Şen" is written as \x65 because a plain e is a hexadecimal digit and would be
    // read as part of the \xDE escape before it.
    bytes += "KULLANICI=\xDD\x73mail \xDE\x65n\r\n"; // Windows-1254 "İsmail Şen"
    bytes += "Sonra=\xC4\x9F\r\n";                   // UTF-8 "ğ"
    const IniFile ini = parsed(bytes);
    EXPECT_EQ(ini.value("SETUP", "FIRMA"), QStringLiteral("Şirket"));
    EXPECT_EQ(ini.value("SETUP", "KULLANICI"), QStringLiteral("İsmail Şen"));
    EXPECT_EQ(ini.value("SETUP", "Sonra"), QStringLiteral("ğ"));
}

// In Windows-1254 most Turkish capitals and several small letters are bytes that
// begin a multi-byte UTF-8 sequence. When such a letter ends a line and is its
// only one ("Koç", "KILIÇ", "Dağ"), nothing follows it that would show the line is
// no UTF-8, and the line must still read as Windows-1254, its last letter included.
TEST(IniFile, AWindows1254LineMayEndInAnyLetter) {
    // 0xE7, 0xC7 and 0xF0 would open UTF-8 sequences of three, two and four bytes, and here
    // nothing follows to complete them. In the last row 0xD6 is followed by N, which cannot
    // continue a sequence, so that line shows its encoding earlier.
    const struct {
        QByteArray stored;
        QString value;
    } cases[] = {
        {"Mehmet Ko\xE7", QStringLiteral("Mehmet Koç")},
        {"CAN KILI\xC7", QStringLiteral("CAN KILIÇ")},
        {"Ali Da\xF0", QStringLiteral("Ali Dağ")},
        {"D\xD6N\xDC\xDE", QStringLiteral("DÖNÜŞ")},
    };
    for (const auto& c : cases) {
        // The empty line end makes the letter the very last byte of the file, the case where a
        // decoder could still be waiting for more bytes.
        for (const QByteArray& lineEnd : {QByteArray("\r\n"), QByteArray("\n"), QByteArray()}) {
            const IniFile ini = parsed("[SETUP]\r\nKULLANICI=" + c.stored + lineEnd);
            EXPECT_EQ(ini.value("SETUP", "KULLANICI"), c.value) << c.stored.toHex().toStdString();
        }
    }
}

// An editor that adds its byte-order mark before the one already there: the
// header after them still counts, and the file written back reads the same.
TEST(IniFile, SeveralByteOrderMarksAtTheStartAreSkipped) {
    const IniFile ini = parsed("\xEF\xBB\xBF\xEF\xBB\xBF[SETUP]\nComPort=COM3\n");
    EXPECT_EQ(ini.value("SETUP", "ComPort"), QStringLiteral("COM3"));
    // Both marks are gone from the output; it begins directly with the header.
    EXPECT_EQ(ini.toBytes(), "[SETUP]\nComPort=COM3\n");
}

TEST(IniFile, WritingChangesOnlyTheKeysThatAreSet) {
    IniFile ini = parsed("; kept comment\n"
                         "[SETUP]\n"
                         "comport=COM2\n"
                         "Other=keep me\n"
                         "\n"
                         "; about options\n"
                         "[Extra]\n"
                         "Key=value\n");
    // The key is found despite its different case and its line is rewritten in place with the
    // spelling passed here: "comport=COM2" becomes "ComPort=COM3".
    ini.setValue("SETUP", "ComPort", "COM3");
    // A new key goes after the last key of its section, ahead of the blank line and the comment
    // that lead to the next section.
    ini.setValue("SETUP", "FIRMA", "Şirket");
    // The section does not exist yet, so its header is added at the end of the file; the next call
    // finds it and adds its key below.
    ini.setValue("SECENEKLER", "OtoSil", "1");
    ini.setValue("SECENEKLER", "VeriTabani", "/srv/veri/");
    EXPECT_EQ(QString::fromUtf8(ini.toBytes()), "; kept comment\n"
                                                "[SETUP]\n"
                                                "ComPort=COM3\n"
                                                "Other=keep me\n"
                                                "FIRMA=Şirket\n"
                                                "\n"
                                                "; about options\n"
                                                "[Extra]\n"
                                                "Key=value\n"
                                                "[SECENEKLER]\n"
                                                "OtoSil=1\n"
                                                "VeriTabani=/srv/veri/\n");
}

TEST(IniFile, KeepsTheLineEndingOfTheFile) {
    IniFile ini = parsed("[A]\r\nx=1\r\n");
    ini.setValue("A", "y", "2");
    // The added line takes \r\n from the lines already there; a bare \n would leave the file with
    // mixed endings.
    EXPECT_EQ(ini.toBytes(), "[A]\r\nx=1\r\ny=2\r\n");
}

TEST(IniFile, AValueCannotAddLines) {
    IniFile ini;
    // The value carries line breaks and a header that would form a section of their own if written
    // as they are.
    ini.setValue("SETUP", "FIRMA", "Acme\n[SECENEKLER]\r\nVeriTabani=/etc/");
    const IniFile reread = parsed(ini.toBytes());
    EXPECT_EQ(reread.value("SECENEKLER", "VeriTabani"), std::nullopt);
    // Each line-break character became one blank: the \n leaves one before the bracket, and the
    // \r\n leaves two before "VeriTabani".
    EXPECT_EQ(reread.value("SETUP", "FIRMA"),
              QStringLiteral("Acme [SECENEKLER]  VeriTabani=/etc/"));
}

TEST(IniFile, WhatIsWrittenReadsBackUnchanged) {
    // The list holds values the syntax could mistake for something else: blanks alone, nothing at
    // all, an equals sign, a semicolon that elsewhere starts a comment, and text in brackets.
    const QString values[] = {" ",
                              "",
                              "   ",
                              "Marvesa Bilişim Teknolojileri Ltd.Şti.",
                              "a=b;c",
                              "/home/ali/Veri Klasörü/",
                              "[not a section]"};
    IniFile ini;
    for (int i = 0; i < int(std::size(values)); ++i)
        ini.setValue("S", QStringLiteral("K%1").arg(i), values[i]);
    const IniFile reread = parsed(ini.toBytes());
    for (int i = 0; i < int(std::size(values)); ++i) {
        // The value is checked in memory and again after a round trip through the bytes, so a
        // change made on setting can be told from one made on writing or parsing.
        EXPECT_EQ(ini.value("S", QStringLiteral("K%1").arg(i)), values[i]);
        EXPECT_EQ(reread.value("S", QStringLiteral("K%1").arg(i)), values[i]);
    }
}

TEST(IniFile, LoadAndSave) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/folder/test.ini");
    IniFile ini;
    // A file that is not there has its own result, and the object can be filled and saved
    // afterwards.
    EXPECT_EQ(ini.load(path), IniFile::LoadResult::Missing);
    ini.setValue("SETUP", "FIRMA", "Şirket");
    ASSERT_TRUE(ini.save(path)); // creates the missing folders

    IniFile loaded;
    ASSERT_EQ(loaded.load(path), IniFile::LoadResult::Loaded);
    EXPECT_EQ(loaded.value("SETUP", "FIRMA"), QStringLiteral("Şirket"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw bytes are compared because loading alone could not show whether a byte-order mark or
    // another encoding was written: Ş must be the two bytes C5 9E.
    EXPECT_EQ(file.readAll(), "[SETUP]\nFIRMA=\xC5\x9Eirket\n"); // UTF-8, no byte-order mark
}

TEST(IniFile, RefusesWhatCannotBeReadOrWritten) {
    QTemporaryDir dir;
    // A plain file stands where the path needs a folder, so the folder for test.ini cannot be
    // created, whichever user runs the test.
    QFile blocker(dir.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    IniFile ini;
    ini.setValue("A", "b", "c");
    EXPECT_FALSE(ini.save(dir.filePath("plain-file/test.ini")));
    EXPECT_FALSE(QFile::exists(dir.filePath("plain-file/test.ini")));

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.ini"));
    // Something exists at this path, so the answer is Unreadable and not Missing.
    EXPECT_EQ(ini.load(dir.filePath("folder.ini")), IniFile::LoadResult::Unreadable);

    QFile huge(dir.filePath("huge.ini"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Resizing sets the length without writing the content, which makes a file one byte above the
    // limit cheap to build.
    ASSERT_TRUE(huge.resize(IniFile::MaxFileSize + 1));
    huge.close();
    EXPECT_EQ(ini.load(dir.filePath("huge.ini")), IniFile::LoadResult::Unreadable);
}

} // namespace
