#pragma once

#include "core/AppConfig.h"
#include "core/LogFolder.h"
#include "device/UsbState.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"

// What a test of the whole main window changes program-wide: a data module of
// its own in FrZData (opened by the window), the settings, the log folder and the
// USB state, all put back when the test ends. Declare it after the test's home
// folder, so the data module is gone before the folder is, and delete the window
// before it goes.
class MainWindowGlobals {
public:
    MainWindowGlobals() : config_(AppConfig), logFolder_(LogFolder) {
        LogFolder.clear();
        UsbConnected = false;
        FirebirdEnvironment::prepare();
        FrZData = new TFrZData;
    }
    ~MainWindowGlobals() {
        delete FrZData;
        FrZData = nullptr;
        AppConfig = config_;
        LogFolder = logFolder_;
        UsbConnected = false;
    }
    MainWindowGlobals(const MainWindowGlobals&) = delete;
    MainWindowGlobals& operator=(const MainWindowGlobals&) = delete;

private:
    cnfg config_;
    QString logFolder_;
};
