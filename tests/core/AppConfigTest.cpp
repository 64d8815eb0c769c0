/*
 * Checks how settings travel between Vardelon2.ini and the global AppConfig. ReadConfig fills
 * AppConfig from the file, using defaults for what it lacks, and WriteConfig puts the values back;
 * both return 1 on success and -1 on failure. The tests work in a temporary home and compare
 * either the fields or the raw bytes of the file. Where a test writes and then reads, it clears
 * AppConfig in between, so the values can only come from the file.
 */
#include "core/AppConfig.h"

#include "QtPrinters.h"
#include "support/TempHome.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QString defaultFirma = QStringLiteral("Marvesa Bilişim Teknolojileri Ltd.Şti.");

class AppConfigTest : public ::testing::Test {
protected:
    // AppConfig is global, so without this reset the values of one test would reach the next.
    void SetUp() override { AppConfig = cnfg{}; }
    TempHome home;
};

TEST_F(AppConfigTest, FirstStartWithoutAFileGivesTheDefaults) {
    EXPECT_EQ(ReadConfig(), 1);
    EXPECT_EQ(AppConfig.ComPort, "COM1");
    EXPECT_EQ(AppConfig.Firma, defaultFirma);
    // The default user name is a single space, not an empty string.
    EXPECT_EQ(AppConfig.Kullanici, " ");
    EXPECT_EQ(AppConfig.OtoSil, 1);
    EXPECT_EQ(AppConfig.VeriTabani, home.path() + "Veri/");
    EXPECT_FALSE(AppConfig.SecilenlerRapor);
    EXPECT_FALSE(QFile::exists(home.iniPath())); // reading never creates the file
}

TEST_F(AppConfigTest, WriteConfigCreatesTheFileWithAllSixKeys) {
    ASSERT_EQ(ReadConfig(), 1);
    EXPECT_EQ(WriteConfig(), 1);
    // The whole text is compared, so the order of sections and keys and the line endings are fixed
    // too.
    EXPECT_EQ(QString::fromUtf8(home.iniBytes()), "[SETUP]\n"
                                                  "ComPort=COM1\n"
                                                  "FIRMA=" +
                                                      defaultFirma +
                                                      "\n"
                                                      "KULLANICI= \n"
                                                      "[SECENEKLER]\n"
                                                      "OtoSil=1\n"
                                                      "SecilenlerRapor=0\n"
                                                      "VeriTabani=" +
                                                      home.path() + "Veri/\n");
    // And the next start reads the same values, the one-space user name included.
    const cnfg written = AppConfig;
    AppConfig = cnfg{};
    ASSERT_EQ(ReadConfig(), 1);
    EXPECT_EQ(AppConfig.Kullanici, " ");
    EXPECT_EQ(AppConfig.VeriTabani, written.VeriTabani);
}

TEST_F(AppConfigTest, ValuesRoundTrip) {
    // The values are given by position, so reordering the fields of cnfg would break this.
    AppConfig = cnfg{
        "/dev/ttyUSB0", "Şirket Güvenlik A.Ş.", "İsmail Çağlar", -3, "/srv/ortak veri/Data", true};
    ASSERT_EQ(WriteConfig(), 1);
    const cnfg written = AppConfig;
    AppConfig = cnfg{};
    ASSERT_EQ(ReadConfig(), 1);
    EXPECT_EQ(AppConfig.ComPort, written.ComPort);
    EXPECT_EQ(AppConfig.Firma, written.Firma);
    EXPECT_EQ(AppConfig.Kullanici, written.Kullanici);
    EXPECT_EQ(AppConfig.OtoSil, -3);
    EXPECT_EQ(AppConfig.VeriTabani, written.VeriTabani);
    EXPECT_TRUE(AppConfig.SecilenlerRapor);
    EXPECT_TRUE(home.iniBytes().contains("SecilenlerRapor=1\n"));
}

struct ValueCase {
    const char* fileText;
    const char* comPort;
    qint32 otoSil;
    bool secilenlerRapor;
};

TEST_F(AppConfigTest, ReadsWhatTheFileHolds) {
    // Text that is no number, an empty value and a number beyond 32 bits all leave OtoSil at its
    // default 1, while spaces around the 7 are ignored. SecilenlerRapor=2 counts as true. Section
    // and key names match in either case, but a key in another section is not seen.
    const ValueCase cases[] = {
        {"[SETUP]\nComPort=\n", "", 1, false}, // present but empty: no default
        {"[SETUP]\nComPort=COM4\n[SECENEKLER]\nOtoSil=0\nSecilenlerRapor=1\n", "COM4", 0, true},
        {"[SECENEKLER]\nOtoSil=evet\nSecilenlerRapor=hayir\n", "COM1", 1, false},
        {"[SECENEKLER]\nOtoSil=\nSecilenlerRapor=\n", "COM1", 1, false},
        {"[SECENEKLER]\nOtoSil= 7 \nSecilenlerRapor=2\n", "COM1", 7, true},
        {"[SECENEKLER]\nOtoSil=99999999999\n", "COM1", 1, false}, // beyond 32 bits
        {"[setup]\ncomport=COM2\n[secenekler]\notosil=-1\n", "COM2", -1, false},
        {"[OTHER]\nComPort=COM5\n", "COM1", 1, false},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.fileText);
        home.writeIni(c.fileText);
        AppConfig = cnfg{};
        ASSERT_EQ(ReadConfig(), 1);
        EXPECT_EQ(AppConfig.ComPort, QString::fromUtf8(c.comPort));
        EXPECT_EQ(AppConfig.OtoSil, c.otoSil);
        EXPECT_EQ(AppConfig.SecilenlerRapor, c.secilenlerRapor);
        EXPECT_EQ(AppConfig.Firma, defaultFirma);
    }
}

TEST_F(AppConfigTest, ReadsAFileOfTheWindowsProgram) {
    // The bytes are Windows Turkish text, for example FC for ü and DE for Ş, and are not valid
    // UTF-8. The e after \xFE is written as \x65 because a plain e would be read as another hex
    // digit of the escape.
    home.writeIni(
        "[SETUP]\r\nComPort=COM1\r\nFIRMA=G\xFCven \xDE\x69rketi\r\n"
        "KULLANICI=Ay\xFE\x65 I\xFE\xFDk\r\n[SECENEKLER]\r\nVeriTabani=C:\\Vardelon\\Veri\\\r\n");
    ASSERT_EQ(ReadConfig(), 1);
    EXPECT_EQ(AppConfig.Firma, "Güven Şirketi");
    EXPECT_EQ(AppConfig.Kullanici, "Ayşe Işık");
    EXPECT_EQ(AppConfig.VeriTabani, "C:\\Vardelon\\Veri\\");
    // The rewritten file is UTF-8 and keeps the Windows line endings.
    ASSERT_EQ(WriteConfig(), 1);
    EXPECT_TRUE(home.iniBytes().contains("FIRMA=G\xC3\xBC"
                                         "ven \xC5\x9Eirketi\r\n"));
}

TEST_F(AppConfigTest, WritingKeepsTheRestOfTheFile) {
    home.writeIni("; Vardelon\n[SETUP]\nComPort=COM2\nYazici=HP\n[DIGER]\nA=1\n");
    ASSERT_EQ(ReadConfig(), 1);
    AppConfig.ComPort = "COM3";
    ASSERT_EQ(WriteConfig(), 1);
    const QString text = QString::fromUtf8(home.iniBytes());
    // The comment and the unknown key Yazici stay where they were, and the missing FIRMA is added
    // at the end of its own section.
    EXPECT_TRUE(text.startsWith("; Vardelon\n[SETUP]\nComPort=COM3\nYazici=HP\nFIRMA="));
    EXPECT_TRUE(text.contains("[DIGER]\nA=1\n[SECENEKLER]\n"));
}

TEST_F(AppConfigTest, AFileThatCannotBeWrittenLosesTheChangesQuietly) {
    home.writeIni("");
    // The path treats the ini file as a folder, so opening it fails for every user, root included.
    const QString blocked = home.iniPath() + "/Vardelon2.ini"; // under a plain file
    AppConfig.Firma = "x";
    EXPECT_EQ(WriteConfigFile(blocked, AppConfig), -1);
    EXPECT_FALSE(QFile::exists(blocked));
}

TEST_F(AppConfigTest, AFileThatCannotBeReadGivesDefaultsAndIsNotReplaced) {
    // A folder with the file's name exists but cannot be read as a file. Unlike a missing file,
    // this gives -1.
    ASSERT_TRUE(QDir(home.path()).mkdir("Vardelon2.ini"));
    // This old value must give way to the default even though reading fails.
    AppConfig.ComPort = "kept?";
    EXPECT_EQ(ReadConfig(), -1);
    EXPECT_EQ(AppConfig.ComPort, "COM1");
    EXPECT_EQ(AppConfig.Firma, defaultFirma);
    EXPECT_EQ(WriteConfig(), -1);
    EXPECT_TRUE(QFileInfo(home.iniPath()).isDir());
}

TEST_F(AppConfigTest, WriteConfigCreatesAMissingConfigurationFolder) {
    // Neither "yeni" nor "klasor" exists, so writing has to create both levels.
    const QString nested = home.path() + "yeni/klasor";
    qputenv("VARDELON_HOME", nested.toUtf8());
    AppConfig = cnfg{"COM1", "F", "K", 1, "/v/", false};
    EXPECT_EQ(WriteConfig(), 1);
    EXPECT_TRUE(QFile::exists(nested + "/Vardelon2.ini"));
}

} // namespace
