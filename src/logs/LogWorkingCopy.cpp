#include "LogWorkingCopy.h"

#include "core/AppConfig.h"
#include "storage/MainDatabaseCopy.h"
#include "storage/TFrZData.h"

bool LogWorkingCopy::refresh(TFrZData& data) {
    // The copy replaces the file under ZConLog: disconnect it first.
    data.ZConLog().close();
    MainDatabaseCopy copy(data);
    const bool copied = copy.copyTo(AppConfig.VeriTabani + LogDbName);
    data.connectLog();
    return copied;
}
