#pragma once

#include "OperatorPrompt.h"

#include <QString>

#include <functional>

// What the settings window ("Tanımlar") holds when the operator confirms it.
struct SettingsDialogValues {
    QString veriTabani;
    QString firma;
    QString kullanici;
    QString comPort;
    bool otoSil = true;
};

// What confirming the settings window does to AppConfig, the configuration file
// and the databases; the window only collects the values. The main window passes
// in how to see and close its child windows and how to open the databases.
class SettingsConfirmation {
public:
    SettingsConfirmation(OperatorPrompt& prompt, std::function<bool()> hasOpenChildWindows,
                         std::function<void()> closeChildWindows,
                         std::function<void()> openDatabases);

    // Runs after the settings window closed with OK. Returns true when the data
    // folder was switched. An error of openDatabases reaches the caller after the
    // old data folder was put back into AppConfig (the connections still point
    // there) and the other values of the window were saved.
    bool confirm(const SettingsDialogValues& values);

private:
    static QString switchQuestion(bool childWindowsOpen);
    bool switchDataFolder(const QString& newFolder);
    static void saveOtherValues(const SettingsDialogValues& values);

    OperatorPrompt& prompt_;
    std::function<bool()> hasOpenChildWindows_;
    std::function<void()> closeChildWindows_;
    std::function<void()> openDatabases_;
};
