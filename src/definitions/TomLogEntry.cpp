/*
 * Fills a pending log entry in stages: the TOM's value at construction, the definition once it is
 * known, the result last.
 */
#include "TomLogEntry.h"

#include "DefinitionTarget.h"
#include "core/AppError.h"
#include "core/HexToInt.h"

TomLogEntry::TomLogEntry(qint32 code, const QString& tomId) : entry_(code) {
    entry_.fields().SAHA1 = HexToInt(tomId.trimmed());
}

void TomLogEntry::describe(const DefinitionRecord& definition) {
    OperationLogRecord& fields = entry_.fields();
    fields.ADET = definition.sicil;
    fields.SAHA2 = definition.tip;
    fields.setSaatText(definition.ad);
}

void TomLogEntry::save(DefinitionTarget& target, const QString& tomId) {
    // Only an AppError writes the failure entry; other exceptions pass this handler by.
    try {
        target.saveTomId(tomId);
    } catch (const AppError&) {
        entry_.writeKeepingError();
        throw;
    }
}
