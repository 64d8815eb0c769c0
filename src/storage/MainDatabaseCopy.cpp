/*
 * Takes the copy between closing and reopening the datasets of the main connection, with
 * auto-commit switched on meanwhile. The failure of the copy travels in errorText_, that of the
 * unlocking in a separate string, so neither hides the other. The unlock error is thrown at the
 * very end, when the connection's setting and the datasets are already restored.
 */
#include "MainDatabaseCopy.h"

#include "DatabaseBackupLock.h"
#include "Dataset.h"
#include "LockedCopyFixup.h"
#include "TFrZData.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/DatabaseFileCopy.h"

MainDatabaseCopy::MainDatabaseCopy(TFrZData& data) : data_(data) {}

bool MainDatabaseCopy::copyTo(const QString& target) {
    errorText_.clear();
    const QList<OpenDataset> datasets = closeOpenDatasets();
    // Committed, ZCon's work is in the copy, and the lock's statements run on
    // ZCon without a transaction of their own.
    const bool autoCommit = data_.mainAutoCommit();
    data_.setMainAutoCommit(true);
    QString unlockError;
    const bool copied = copyUnderLock(target, unlockError);
    data_.setMainAutoCommit(autoCommit);
    reopen(datasets);
    if (!unlockError.isEmpty())
        throw AppError(copied ? unlockError : errorText_ + QLatin1Char('\n') + unlockError);
    return copied;
}

bool MainDatabaseCopy::copyUnderLock(const QString& target, QString& unlockError) {
    DatabaseBackupLock lock(data_.ZCon());
    errorText_ = lock.take();
    if (!errorText_.isEmpty())
        return false;
    // The fixup is handed in as a step of the file copy, because the target may be replaced only
    // by a copy that opens on its own.
    DatabaseFileCopy copy({LockedCopyFixup::run, chunkCopied_});
    const bool copied = copy.copy(AppConfig.VeriTabani + MainDbName, target);
    errorText_ = copy.errorText();
    // Runs whether or not the copy succeeded, since the lock was taken above.
    unlockError = lock.release();
    return copied;
}

QList<MainDatabaseCopy::OpenDataset> MainDatabaseCopy::closeOpenDatasets() const {
    QList<OpenDataset> datasets;
    for (Dataset* dataset : Dataset::openOn(data_.ZCon().connectionName()))
        datasets.append({dataset, dataset->recNo()});
    // Only now: closing a master may close its details.
    for (const OpenDataset& entry : datasets)
        if (entry.dataset)
            entry.dataset->close();
    return datasets;
}

void MainDatabaseCopy::reopen(const QList<OpenDataset>& datasets) {
    for (const OpenDataset& entry : datasets) {
        if (!entry.dataset)
            continue;
        entry.dataset->open();
        // The table may have fewer rows than before: row 5 of a dataset that now holds 5 is out of
        // range, as rows count from 0, and the position open() chose then stays.
        if (entry.row >= 0 && entry.row < entry.dataset->recordCount())
            entry.dataset->setRecNo(entry.row);
    }
}
