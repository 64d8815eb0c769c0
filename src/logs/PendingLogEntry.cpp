#include "PendingLogEntry.h"

#include "OperationLog.h"
#include "core/AppError.h"

PendingLogEntry::PendingLogEntry(qint32 code) : entry_(BeginOperationLog(code)) {}

void PendingLogEntry::write(bool succeeded) {
    OperationLogEntry = entry_;
    FinishOperationLog(succeeded);
}

void PendingLogEntry::writeKeepingError() {
    try {
        write(false);
    } catch (const AppError&) {
        // the error on its way out is the one to show
    }
}
