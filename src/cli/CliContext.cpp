#include "CliContext.h"

#include "core/AppPaths.h"
#include "core/LogFolder.h"
#include "core/PrivateFiles.h"

#include <QDir>

bool openLogFolder(CliContext& context) {
    LogFolder = AppPaths::logFolder();
    if (PrivateFiles::makeFolder(LogFolder))
        return true;
    context.err << "Log klasörü oluşturulamadı: " << LogFolder << Qt::endl;
    return false;
}
