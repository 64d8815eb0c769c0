#include "CliContext.h"

#include "core/AppPaths.h"
#include "core/LogFolder.h"

#include <QDir>

bool openLogFolder(CliContext& context) {
    LogFolder = AppPaths::logFolder();
    if (QDir().mkpath(LogFolder))
        return true;
    context.err << "Log klasörü oluşturulamadı: " << LogFolder << Qt::endl;
    return false;
}
