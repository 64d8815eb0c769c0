#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class Dataset;
class TFrZData;

// Copies the main database file (AppConfig.VeriTabani + MainDbName) somewhere
// else: the operator's copy ("Dosyayı Aktar") and the log windows' working copy.
//
// Other processes may be writing the database meanwhile (a scheduled download,
// isql-fb), and a plain copy of a file being written can be torn. So the copy
// is taken under Firebird's backup lock (DatabaseBackupLock): the main file
// stands still while the writers go on into the delta file, the copy is fixed
// up to be usable on its own (LockedCopyFixup) and replaces the target only
// then. The lock is given back however the copy ended.
//
// The copy holds what was committed when the lock was taken; ZCon's own work is
// committed first, so it is in. The datasets open on ZCon are closed before
// (a changed row is posted) and opened again afterwards on the row they were on.
class MainDatabaseCopy {
public:
    explicit MainDatabaseCopy(TFrZData& data);

    // False when no copy was made, with the reason in errorText(); an existing
    // target is then left as it was. AppError when the lock cannot be given
    // back (the database would go on writing into its delta file), or ZCon's
    // work cannot be committed.
    bool copyTo(const QString& target);
    QString errorText() const { return errorText_; }

    // Told of the bytes copied so far after every chunk of the file.
    void setChunkCopied(std::function<void(qint64)> chunkCopied) {
        chunkCopied_ = std::move(chunkCopied);
    }

private:
    struct OpenDataset {
        QPointer<Dataset> dataset;
        int row;
    };

    QList<OpenDataset> closeOpenDatasets() const;
    static void reopen(const QList<OpenDataset>& datasets);
    bool copyUnderLock(const QString& target, QString& unlockError);

    TFrZData& data_;
    QString errorText_;
    std::function<void(qint64)> chunkCopied_;
};
