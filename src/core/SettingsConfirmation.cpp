/*
 * Applies the confirmed window values to the shared AppConfig and writes it to the configuration
 * file. A changed data folder is handled first, through the callbacks from the constructor: the
 * operator is asked, the child windows are closed, and the databases are opened with the new
 * folder already in AppConfig. The other values follow whether the switch succeeded, was declined
 * or threw.
 */
#include "SettingsConfirmation.h"

#include "AppConfig.h"

namespace {
const QString switchCaption = QStringLiteral("Veritabanı Değişikliği");
}

SettingsConfirmation::SettingsConfirmation(OperatorPrompt& prompt,
                                           std::function<bool()> hasOpenChildWindows,
                                           std::function<void()> closeChildWindows,
                                           std::function<void()> openDatabases)
    : prompt_(prompt), hasOpenChildWindows_(std::move(hasOpenChildWindows)),
      closeChildWindows_(std::move(closeChildWindows)), openDatabases_(std::move(openDatabases)) {}

QString SettingsConfirmation::switchQuestion(bool childWindowsOpen) {
    QString text = QStringLiteral("Programın kullandığı verilerin tümünün değiştirilmesini "
                                  "seçtiniz!\n");
    if (childWindowsOpen)
        text += QStringLiteral("Açık olan tüm pencereler kapatılıp ");
    text += QStringLiteral("Yeni yerdeki veriler yüklenecek.\n");
    text += QStringLiteral("Emin misiniz?");
    return text;
}

bool SettingsConfirmation::confirm(const SettingsDialogValues& values) {
    bool switched = false;
    if (values.veriTabani != AppConfig.VeriTabani) {
        try {
            switched = switchDataFolder(values.veriTabani);
        } catch (...) {
            // The operator's other changes are not lost with the failed switch.
            saveOtherValues(values);
            throw;
        }
    }
    // This write also puts the new folder into the file, because AppConfig.VeriTabani already
    // holds it after a successful switch. After a "no" it still holds the old one.
    saveOtherValues(values);
    return switched;
}

bool SettingsConfirmation::switchDataFolder(const QString& newFolder) {
    const PromptAnswer answer =
        prompt_.ask(switchQuestion(hasOpenChildWindows_()), switchCaption, PromptIcon::Warning,
                    PromptButtons::YesNo, PromptAnswer::No);
    if (answer != PromptAnswer::Yes)
        return false;

    WriteConfig(); // still with the old folder: the file names it until the switch succeeded
    closeChildWindows_();
    const QString oldFolder = AppConfig.VeriTabani;
    // openDatabases_ takes no argument, so the new folder has to be in AppConfig before the call.
    AppConfig.VeriTabani = newFolder;
    try {
        openDatabases_();
    } catch (...) {
        // The connections were not moved: the program keeps working on the old data.
        AppConfig.VeriTabani = oldFolder;
        // Rethrown so that confirm can save the other values and pass the error on.
        throw;
    }
    prompt_.message(QStringLiteral("Veritabanı değişikliği başarıyla tamamlandı."), switchCaption,
                    PromptIcon::Information);
    return true;
}

void SettingsConfirmation::saveOtherValues(const SettingsDialogValues& values) {
    AppConfig.Firma = values.firma;
    AppConfig.Kullanici = values.kullanici;
    AppConfig.ComPort = values.comPort;
    AppConfig.OtoSil = values.otoSil ? 1 : 0;
    WriteConfig();
}
