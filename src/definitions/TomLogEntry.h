#pragma once

#include "DefinitionRecord.h"
#include "logs/PendingLogEntry.h"

#include <QString>

class DefinitionTarget;

// The operation-log entry of a TOM operation of the definitions (codes 9 to 12):
// SAHA1 the TOM's 32-bit value, ADET the definition's SICIL, SAHA2 its TIP, SAAT
// the first 19 characters of its name. It is begun (TARIH now, SONUC 2) when the
// operation has its TOM and kept aside until it is written, since questions to
// the operator run events in between.
class TomLogEntry {
public:
    // `tomId` is read as a hexadecimal number (HexToInt; 0 for an empty text).
    TomLogEntry(qint32 code, const QString& tomId);

    void describe(const DefinitionRecord& definition);
    // Saves `tomId` through `target` (which commits). A save that raises AppError
    // is written here as a failure, and the error goes on to the caller: the
    // change comes first, the entry says how it went.
    void save(DefinitionTarget& target, const QString& tomId);
    void write(bool succeeded) { entry_.write(succeeded); }

private:
    PendingLogEntry entry_;
};
