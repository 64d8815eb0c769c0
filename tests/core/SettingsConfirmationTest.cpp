/*
 * A settings dialog's values are passed to SettingsConfirmation, and the tests follow what reaches
 * the user, the AppConfig global and the ini file. The fixture supplies a recording prompt and
 * callbacks that log when windows close and databases open. A changed folder needs a Yes and a
 * successful opening to be kept, whereas the other values are saved whatever happens to the
 * folder.
 */
#include "core/SettingsConfirmation.h"
#include "core/AppConfig.h"
#include "core/AppError.h"

#include "QtPrinters.h"
#include "support/RecordingPrompt.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

const QString caption = QStringLiteral("Veritabanı Değişikliği");
const QString questionWithWindows =
    QStringLiteral("Programın kullandığı verilerin tümünün değiştirilmesini seçtiniz!\n"
                   "Açık olan tüm pencereler kapatılıp Yeni yerdeki veriler yüklenecek.\n"
                   "Emin misiniz?");
const QString questionWithoutWindows =
    QStringLiteral("Programın kullandığı verilerin tümünün değiştirilmesini seçtiniz!\n"
                   "Yeni yerdeki veriler yüklenecek.\n"
                   "Emin misiniz?");

// Runs the confirmation against a temporary home and records what the main
// window's callbacks saw: the folder in the file when the windows were closed and
// the folder in AppConfig when the databases were opened.
class SettingsConfirmationTest : public ::testing::Test {
protected:
    void SetUp() override { startFresh(false); }

    // Also called inside loops, so it resets what an earlier pass changed: the configuration, the
    // file, the prompt and the event list. It leaves openFails alone.
    void startFresh(bool windowsOpen) {
        AppConfig = cnfg{"COM1", "Eski Firma", " ", 1, home.path() + "Veri/", false};
        oldFolder = AppConfig.VeriTabani;
        // Memory and file must agree at the start, otherwise a later check could not tell which of
        // them the confirmation changed.
        ASSERT_EQ(WriteConfig(), 1);
        prompt = RecordingPrompt();
        events.clear();
        childWindowsOpen = windowsOpen;
    }

    SettingsConfirmation confirmation() {
        return SettingsConfirmation(
            prompt, [this] { return childWindowsOpen; },
            [this] { events.append("close:" + fileConfig().VeriTabani); },
            [this] {
                // Logged before the possible throw, so a failed opening still appears in the
                // events.
                events.append("open:" + AppConfig.VeriTabani);
                if (openFails)
                    throw AppError(QStringLiteral("Veritabanı açılamadı"));
            });
    }

    // Reads the ini file afresh into a separate object, leaving AppConfig untouched.
    cnfg fileConfig() const {
        cnfg fromFile;
        ReadConfigFile(home.iniPath(), fromFile);
        return fromFile;
    }

    // The other values all differ from those in startFresh, for example COM1 against /dev/ttyUSB0,
    // so a value that was not saved is noticed.
    SettingsDialogValues dialog(const QString& folder) const {
        return SettingsDialogValues{folder, "Yeni Firma Ltd.Şti.", "Ayşe Işık", "/dev/ttyUSB0",
                                    false};
    }

    void expectOtherValuesSaved() const {
        // Runs the same checks on copies of both states, in memory and on the disk.
        for (const cnfg& config : {AppConfig, fileConfig()}) {
            EXPECT_EQ(config.Firma, "Yeni Firma Ltd.Şti.");
            EXPECT_EQ(config.Kullanici, "Ayşe Işık");
            EXPECT_EQ(config.ComPort, "/dev/ttyUSB0");
            EXPECT_EQ(config.OtoSil, 0);
        }
    }

    TempHome home;
    RecordingPrompt prompt;
    QString oldFolder;
    QStringList events;
    bool childWindowsOpen = false;
    bool openFails = false;
};

TEST_F(SettingsConfirmationTest, AnUnchangedFolderAsksNothingAndSavesTheOtherValues) {
    // The false result says that no switch of the folder took place, not that saving failed.
    EXPECT_FALSE(confirmation().confirm(dialog(oldFolder)));
    EXPECT_TRUE(prompt.shown.isEmpty());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(AppConfig.VeriTabani, oldFolder);
    expectOtherValuesSaved();
}

TEST_F(SettingsConfirmationTest, OtoSilFollowsTheCheckBox) {
    // Starts from 0 in memory, so the 1 expected in AppConfig must come from the check box.
    AppConfig.OtoSil = 0;
    SettingsDialogValues values = dialog(oldFolder);
    values.otoSil = true;
    confirmation().confirm(values);
    EXPECT_EQ(AppConfig.OtoSil, 1);
    EXPECT_EQ(fileConfig().OtoSil, 1);
}

TEST_F(SettingsConfirmationTest, NoKeepsTheOldFolderButSavesTheOtherValues) {
    for (const bool windowsOpen : {false, true}) {
        SCOPED_TRACE(windowsOpen);
        startFresh(windowsOpen);
        // The reply has to be given after startFresh, which replaces the prompt.
        prompt.reply(PromptAnswer::No);
        EXPECT_FALSE(confirmation().confirm(dialog("/srv/yeni veri/")));

        ASSERT_EQ(prompt.shown.size(), 1);
        // The sentence about closing windows appears only when child windows are open.
        EXPECT_EQ(prompt.shown[0].text, windowsOpen ? questionWithWindows : questionWithoutWindows);
        EXPECT_EQ(prompt.shown[0].caption, caption);
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
        EXPECT_TRUE(prompt.shown[0].question);
        // No is the preselected answer, so confirming without reading does not switch the folder.
        EXPECT_EQ(prompt.defaults[0], PromptAnswer::No);
        // Neither callback ran: after a No, windows stay open and the databases are not reopened.
        EXPECT_TRUE(events.isEmpty());
        EXPECT_EQ(AppConfig.VeriTabani, oldFolder);
        EXPECT_EQ(fileConfig().VeriTabani, oldFolder);
        expectOtherValuesSaved();
    }
}

TEST_F(SettingsConfirmationTest, YesSwitchesTheFolder) {
    for (const bool windowsOpen : {true, false}) {
        SCOPED_TRACE(windowsOpen);
        startFresh(windowsOpen);
        prompt.reply(PromptAnswer::Yes);
        const QString newFolder = home.path() + "Diğer/";
        EXPECT_TRUE(confirmation().confirm(dialog(newFolder)));

        // The file still named the old folder when the windows closed; the
        // databases were opened with the new one.
        EXPECT_EQ(events, QStringList({"close:" + oldFolder, "open:" + newFolder}));
        // The first entry is the question, the second the message of success shown after the
        // databases were opened.
        ASSERT_EQ(prompt.shown.size(), 2);
        EXPECT_EQ(prompt.shown[0].text, windowsOpen ? questionWithWindows : questionWithoutWindows);
        EXPECT_EQ(prompt.shown[1].text, "Veritabanı değişikliği başarıyla tamamlandı.");
        EXPECT_EQ(prompt.shown[1].caption, caption);
        EXPECT_EQ(prompt.shown[1].icon, PromptIcon::Information);
        EXPECT_FALSE(prompt.shown[1].question);
        EXPECT_EQ(AppConfig.VeriTabani, newFolder);
        EXPECT_EQ(fileConfig().VeriTabani, newFolder);
        expectOtherValuesSaved();
    }
}

TEST_F(SettingsConfirmationTest, TheFolderIsComparedExactly) {
    prompt.reply(PromptAnswer::No);
    QString sameButCase = oldFolder;
    // Only the case of one letter changes, which on a case-sensitive file system names another
    // folder; the question must therefore be asked.
    sameButCase.replace("Veri/", "veri/");
    confirmation().confirm(dialog(sameButCase));
    EXPECT_EQ(prompt.shown.size(), 1);
}

TEST_F(SettingsConfirmationTest, AFailedSwitchKeepsTheOldFolder) {
    childWindowsOpen = true;
    openFails = true;
    prompt.reply(PromptAnswer::Yes);
    const QString newFolder = QStringLiteral("/olmayan/klasor/");
    // The error from opening the databases passes through confirm to its caller.
    EXPECT_THROW(confirmation().confirm(dialog(newFolder)), AppError);

    EXPECT_EQ(events, QStringList({"close:" + oldFolder, "open:" + newFolder}));
    ASSERT_EQ(prompt.shown.size(), 1); // no success message
    // AppConfig already held the new folder when the opening failed, as the event above shows, so
    // the old one must have been put back.
    EXPECT_EQ(AppConfig.VeriTabani, oldFolder);
    EXPECT_EQ(fileConfig().VeriTabani, oldFolder);
    // The failure undoes the folder alone; the company, user, port and check box values stay
    // saved.
    expectOtherValuesSaved();
}

} // namespace
