#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One patrol record taken back from a backup file, as the record log stores it.
struct BackupRecord {
    QString saat;  // "dd.mm.20yy hh:nn:ss"
    QString tomId; // "0000" followed by the TOM value as 8 upper-case hex digits
};

// Something of a backup file that was not taken: a slot whose date and time do
// not exist, bytes at the end that make no whole slot, a file that cannot be read.
struct BackupSlotProblem {
    QString fileName;
    int slot = 0; // 1-based number of the slot in the file; 0 for the file as a whole
    QString reason;

    // "K_20240601_103000.Vlg, kayıt 2: <reason>", or without the slot for a file.
    QString text() const;
};

// The two slot layouts the downloads have written.
//  Serial: 15 bytes, the probe's 10-byte record with packed-BCD date and time,
//          then 5 zero bytes;
//  Usb:    10 bytes, the record with binary date and time.
enum class BackupSlotKind { Serial, Usb };

struct BackupFileContent {
    BackupSlotKind kind = BackupSlotKind::Usb;
    QList<BackupRecord> records;
    QList<BackupSlotProblem> problems;
};

// Reads the record backup files "K_yyyymmdd_hhnnss.Vlg" of the downloads back.
//
// The files carry no header, so the kind is recognised from the bytes:
//  - Serial when the file holds at least one whole 15-byte slot, bytes 10-14 of
//    every whole 15-byte slot are zero, and the length is a multiple of 15 or at
//    least not a multiple of 10. Read as 15-byte slots, a USB file shows the
//    next record's day, month, year, hour and minute in those bytes, and its day
//    is never 0, so a USB file of e.g. 30 bytes (three records) is not taken for
//    two serial slots;
//  - Usb otherwise.
// Only whole slots are read; bytes at the end that make no whole slot (a file cut
// short) are reported as one problem and left.
//
// Per slot: byte 0 day, byte 1 month in bits 0-4 (bits 5-7 are the record kind
// and dropped), byte 2 the year in the century (always 20xx), bytes 3-5 hour,
// minute, second, bytes 6-9 the TOM value, little-endian.
//  - Serial (BCD): hour, minute and second bytes above 0x89, that is above "89"
//    when printed as two BCD digits, count as 0, as the record log always did
//    (so a second byte 0x95 gives 00); then bit 7 of the second, the probe
//    clock's halt flag, is removed.
//  - Usb (binary): bit 7 of the second is removed.
// A slot whose fields make no real date and time (a digit above 9 in a BCD byte,
// month 0 or 13, 31 February, hour 24, ...) is reported with the text its bytes
// print as and skipped: the list converts the text into a timestamp, which would
// fail for the whole list.
class BackupFileReader {
public:
    static constexpr int SerialSlotSize = 15;
    static constexpr int UsbSlotSize = 10;

    static BackupSlotKind recogniseKind(const QByteArray& bytes);
    // `fileName` only names the file in the problems.
    static BackupFileContent read(const QByteArray& bytes, const QString& fileName);
    // Reads the file at `path` of the log folder; one that is not read (missing,
    // unreadable, not a regular file, above MaxLogFolderFileSize) gives a single
    // problem that says why.
    static BackupFileContent readFile(const QString& path);
};
