#pragma once

#include "BulkParameters.h"
#include "BulkTransaction.h"

#include <QString>

#include <cstdlib>
#include <memory>
#include <vector>

// A statement prepared once in a bulk transaction, with its parameters and, for
// a SELECT, buffers for every column of a row. Every error raises AppError
// (FirebirdError when the engine reported it) with `errorPrefix` and the
// server's message and rolls the transaction back, except a refusal of the
// values where the caller asked to hear of it (executeUnlessRefused); the
// statement is freed on destruction. The common part of BulkReader and
// BulkInserter.
class BulkStatement {
public:
    BulkStatement(BulkTransaction& transaction, const QString& sql, const QString& errorPrefix);
    ~BulkStatement();
    BulkStatement(const BulkStatement&) = delete;
    BulkStatement& operator=(const BulkStatement&) = delete;

    BulkParameters& parameters() { return *parameters_; }
    const XSQLDA& columns() const { return *columns_; }
    // The position of the column named (or aliased) `name`, -1 when there is none.
    int columnIndex(const QString& name) const;

    // Runs the statement with the parameters' values; a SELECT's cursor is open then.
    void execute();
    // The same, but when the engine refuses the values (a key, a constraint, a
    // conversion: FirebirdStatus::isContentRefusal) it undoes this statement
    // alone: false then, and the transaction goes on without it.
    bool executeUnlessRefused();
    // The next row into the column buffers; false after the last one (the
    // cursor is closed then).
    bool fetch();
    // Raises AppError unless the transaction and its connection can still be used.
    void checkUsable() const { transaction_.checkUsable(errorPrefix_); }

private:
    struct FreeArea {
        void operator()(XSQLDA* area) const { std::free(area); }
    };
    using Area = std::unique_ptr<XSQLDA, FreeArea>;
    using Describe = ISC_STATUS (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short, XSQLDA*);

    void prepare(const QString& sql);
    void run(ISC_STATUS* status);
    void free();
    static Area newArea(int count);
    Area described(Area area, Describe describe);
    void allocateColumns();
    void check(const ISC_STATUS* status);

    BulkTransaction& transaction_;
    QString errorPrefix_;
    isc_stmt_handle statement_ = 0;
    Area columns_;
    Area parameterArea_;
    std::unique_ptr<BulkParameters> parameters_;
    std::vector<char> columnData_;
    std::vector<short> columnNulls_;
    bool cursorOpen_ = false;
};
