#pragma once

#include "core/FileDescriptor.h"
#include "device/PatrolRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The raw copy of the records a download or a clearing took out of the probe,
// one file per run in the log folder: the records in reading order, one
// fixed-size slot each, no header. A serial slot is the probe's 10 bytes (BCD
// date and time) and 5 zero bytes, a USB slot the 10 bytes alone; the record
// log reads the download files back (BackupFileReader), so the layout is fixed.
//
// The file is made empty first (create) and filled in one piece (write), which
// also forces it onto the disk: the probe gives its records up on the strength
// of this file, and a copy that only sits in a cache is lost with the power.
//
// A backup file is never replaced: two runs in the same second (two processes,
// or a clearing right after a download) would otherwise leave the records of one
// of them nowhere. The second gets NAME_2.Vlg, the next NAME_3.Vlg, and so on;
// the record log reads those as well, since they match "K*.Vlg" and keep the
// download time in the same place. New files are readable by their owner only.
class RecordBackupFile {
public:
    static constexpr int SerialSlotSize = 15;
    static constexpr int UsbSlotSize = 10;

    // "K_" + yyyymmdd_hhnnss + ".Vlg": a download, named after its start.
    static QString downloadFileName(const QDateTime& start);
    // "S_" + yyyyddmm_hhnnss + ".Vlg": a clearing, named after the moment the
    // last record was read. Day before month, as these files always were named.
    static QString clearingFileName(const QDateTime& moment);
    static int slotSize(ProbeKind kind);
    // The file's bytes for `records`.
    static QByteArray slotBytes(ProbeKind kind, const QList<PatrolRecord>& records);

    // How many files of one name (NAME.Vlg, NAME_2.Vlg, ...) are tried before
    // creating gives up.
    static constexpr int MaxSameNameFiles = 1000;

    // `path` with "_<copy>" before its extension; `path` itself for copy 1.
    static QString numberedPath(const QString& path, int copy);

    RecordBackupFile(QString path, ProbeKind kind);
    // The file `fileName` of LogFolder; AppError when no log folder is set, as the
    // name would otherwise land wherever the program happens to run.
    static RecordBackupFile inLogFolder(const QString& fileName, ProbeKind kind);

    // The name asked for; after create() the name the file got.
    QString path() const { return path_; }
    // Creates the file, empty and only for its owner (0600), under the name asked
    // for or the first free numbered one; an existing file is never touched.
    // Once made, the file stays this object's: a second call does nothing.
    // AppError naming the file when none can be made.
    void create();
    // Writes `records` over whatever the file holds, in one write, and waits
    // until the data and the file's entry in its folder are on the disk. Creates
    // the file first when create() has not. AppError naming the file when any of
    // it fails.
    void write(const QList<PatrolRecord>& records);

private:
    [[noreturn]] void fail(const QString& reason) const;
    [[noreturn]] void fail(const QString& path, const QString& reason) const;

    QString path_;
    ProbeKind kind_;
    FileDescriptor file_; // open from create() on
};
