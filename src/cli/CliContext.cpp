/*
 * Prepares the settings and the log folder before a command works, reporting failure on
 * `context.err`.
 */
#include "CliContext.h"

#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "core/LogFolder.h"
#include "core/PrivateFiles.h"

bool readSettings(CliContext& context) {
    if (ReadConfig() == 1)
        return true;
    context.err << "Ayar dosyası okunamadı: " << AppPaths::iniFilePath()
                << "\nAyarlar bilinmeden hiçbir işlem yapılmadı; dosyayı düzeltip tekrar "
                   "deneyiniz."
                << Qt::endl;
    return false;
}

bool openLogFolder(CliContext& context) {
    // The global is set before the folder is made, so it keeps the path even when this fails.
    LogFolder = AppPaths::logFolder();
    if (PrivateFiles::makeFolder(LogFolder))
        return true;
    context.err << "Log klasörü oluşturulamadı: " << LogFolder << Qt::endl;
    return false;
}
