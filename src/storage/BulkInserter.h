#pragma once

#include "BulkStatement.h"

// An INSERT (or UPDATE, DELETE, EXECUTE PROCEDURE without results) prepared once
// in a bulk transaction and executed once per row with the parameters' values
// of that row. Nothing is committed here: the transaction's owner commits the
// whole step once. A refused row (a key, a constraint, a value the column cannot
// take) raises AppError `errorPrefix` + the server's message and rolls the
// transaction back, so nothing of the step is stored; a step that leaves such a
// row out and goes on asks for it (executeUnlessRefused). Any other error
// always ends the step.
class BulkInserter {
public:
    BulkInserter(BulkTransaction& transaction, const QString& statement,
                 const QString& errorPrefix);

    BulkParameters& parameters() { return statement_.parameters(); }
    void execute() { statement_.execute(); }
    // False, with the transaction going on, when the engine refused the row.
    bool executeUnlessRefused() { return statement_.executeUnlessRefused(); }

private:
    BulkStatement statement_;
};
