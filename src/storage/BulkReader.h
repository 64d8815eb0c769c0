#pragma once

#include "BulkRow.h"
#include "BulkStatement.h"

#include <functional>

// A SELECT prepared once in a bulk transaction and read forward only: each row
// is handed to a callback as a BulkRow, straight from the fetch buffers, and not
// kept. For the many-row reads of the program (a year of patrol records).
class BulkReader {
public:
    // Raises AppError `errorPrefix` + the server's message when the text cannot
    // be prepared; the transaction is rolled back then.
    BulkReader(BulkTransaction& transaction, const QString& select, const QString& errorPrefix);

    BulkParameters& parameters() { return statement_.parameters(); }
    int columnCount() const { return statement_.columns().sqld; }
    // The position of the column named (or aliased) `name`, -1 when there is none.
    int columnIndex(const QString& name) const { return statement_.columnIndex(name); }

    // Runs the SELECT with the parameters' values and hands every row to `row`.
    // A server error, or the connection closed meanwhile, raises AppError and
    // rolls the transaction back; an error raised by `row` ends the walk as it is.
    void forEach(const std::function<void(const BulkRow&)>& row);

private:
    BulkStatement statement_;
};
