#pragma once

#include "OperationLogRecord.h"

#include <QDate>
#include <QString>

// The operation log's writer. Every probe operation and every TOM operation of
// the definition windows leaves one entry in the day file of the log folder:
// LogFolder + "Log_" + yyyymmdd + ".Vlg", a plain run of 56-byte entries whose
// first one is a file-start entry (all zero but TARIH, the moment the file was
// started). Day files only grow.

// The operation codes (ISLEM) the writers store.
enum OperationLogCode : qint32 {
    RecordDownloadCode = 1,     // ADET records, SAHA1 counter, SAHA2 probe number
    RecordClearingCode = 2,     // ADET records
    TomListTeachingCode = 3,    // ADET TOMs
    TomListReadingCode = 4,     // ADET TOMs
    ClockReadingCode = 5,       // SAAT the probe's time
    ClockSettingCode = 6,       // SAAT the time set
    ProbeNumberSettingCode = 7, // ADET the number set
    ProbeNumberReadingCode = 8, // ADET the number read
    TomDefinitionCode = 9,      // SAHA1 TOM value, ADET SICIL, SAHA2 TIP, SAAT name
    TomSearchCode = 10,         // as 9, for the definition found
    BulkTomDefinitionCode = 11, // as 9, one entry per TOM assigned
    TomClearingCode = 12,       // as 9
    AutomaticClearingCode = 13, // ADET records
    FileStartCode = 158,        // how the viewer shows the first entry of a file
};

// The one program-wide entry that the writers fill and WriteOperationLog stores.
// It is a shared buffer: whoever writes an entry clears it first.
extern OperationLogRecord OperationLogEntry;

// Sets all 56 bytes of OperationLogEntry to zero.
void ClearOperationLogEntry();

// Appends OperationLogEntry to today's day file (the date from the program's
// clock), writing the file-start entry first when the file is new or empty. The
// file is opened and closed for this one entry, under an exclusive advisory lock
// (flock) that other processes logging into the same day take as well. A new day
// file is made readable by its owner only. A file that cannot be opened or
// written raises AppError naming the file; the entry is left as it was either
// way.
void WriteOperationLog();

// The day file of `day` in LogFolder.
QString OperationLogDayFile(const QDate& day);

// The protocol every writer follows, in two calls:
//
//   OperationLogRecord& entry = BeginOperationLog(TomListTeachingCode);
//   entry.ADET = count;                 // the code's fields
//   const bool done = teach();          // the operation itself
//   FinishOperationLog(done);           // SONUC 1 on success, then written
//
// BeginOperationLog clears the entry, stamps TARIH with now, stores the code and
// sets SONUC to 2, so an entry written after a failure says so. A writer that
// logs no entry for some failure simply does not call FinishOperationLog.
OperationLogRecord& BeginOperationLog(qint32 code);
// Sets SONUC to 1 when `succeeded`, then WriteOperationLog.
void FinishOperationLog(bool succeeded);
