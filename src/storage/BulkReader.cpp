#include "BulkReader.h"

BulkReader::BulkReader(BulkTransaction& transaction, const QString& select,
                       const QString& errorPrefix)
    : statement_(transaction, select, errorPrefix) {}

// The connection is looked at before every fetch: the callback may have closed
// it, and the attachment the driver then leaves behind must not go on serving rows.
void BulkReader::forEach(const std::function<void(const BulkRow&)>& row) {
    statement_.execute();
    const BulkRow view(statement_.columns());
    while (true) {
        statement_.checkUsable();
        if (!statement_.fetch())
            break;
        row(view);
    }
}
