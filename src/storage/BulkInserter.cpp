/*
 * Passes its arguments on to the BulkStatement that does the work.
 */
#include "BulkInserter.h"

BulkInserter::BulkInserter(BulkTransaction& transaction, const QString& statement,
                           const QString& errorPrefix)
    : statement_(transaction, statement, errorPrefix) {}
