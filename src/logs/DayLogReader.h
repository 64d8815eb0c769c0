#pragma once

#include "OperationLogRecord.h"

#include <QByteArray>
#include <QList>

// Reads the entries of an operation-log day file back, as the viewer lists them.
// A day file is a plain run of 56-byte entries; its first is the file-start
// entry.
class DayLogReader {
public:
    // The entries of a day file's bytes, in file order. The first is the
    // file-start entry (ISLEM 158, SONUC 1 whatever its bytes hold). Only whole
    // entries: trailing bytes short of an entry (a write cut short) are ignored.
    static QList<OperationLogRecord> entriesOf(const QByteArray& dayFile);
};
