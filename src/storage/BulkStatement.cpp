/*
 * Drives one statement through Firebird's DSQL calls. The constructor allocates the handle,
 * prepares the text, has the engine describe columns and parameters, and points the columns at one
 * shared buffer. From then on execute sends the current parameter values and, when the statement
 * has columns, leaves a cursor open that fetch walks row by row into that buffer. cursorOpen_
 * links the two: run closes a cursor left over from an earlier execution before it starts the
 * next.
 */
#include "BulkStatement.h"

#include "FirebirdStatus.h"

namespace {

constexpr unsigned short sqlDialect = 3;
constexpr ISC_STATUS endOfRows = 100;

// The bytes a column takes in the fetch buffer, rounded up so that every
// column's buffer starts aligned for any of the engine's types.
int bufferSize(const XSQLVAR& column) {
    // A VARCHAR needs two more bytes for its length: sqllen 10 takes 12, rounded up to 16.
    const int bytes = (column.sqltype & ~1) == SQL_VARYING ? column.sqllen + 2 : column.sqllen;
    return (bytes + 7) / 8 * 8;
}

} // namespace

BulkStatement::BulkStatement(BulkTransaction& transaction, const QString& sql,
                             const QString& errorPrefix)
    : transaction_(transaction), errorPrefix_(errorPrefix) {
    checkUsable();
    try {
        prepare(sql);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle is dropped here.
        free();
        throw;
    }
    parameters_ = std::make_unique<BulkParameters>(*parameterArea_);
    allocateColumns();
}

BulkStatement::~BulkStatement() {
    free();
}

void BulkStatement::prepare(const QString& sql) {
    ISC_STATUS_ARRAY status{};
    isc_dsql_allocate_statement(status, transaction_.attachment().handle(), &statement_);
    check(status);
    const QByteArray text = sql.toUtf8();
    columns_ = newArea(1);
    isc_dsql_prepare(status, transaction_.handle(), &statement_, 0, text.constData(), sqlDialect,
                     columns_.get());
    check(status);
    // The prepare had room for one column; describing again gives an area large enough for the
    // statement's real count.
    columns_ = described(std::move(columns_), isc_dsql_describe);
    parameterArea_ = described(newArea(1), isc_dsql_describe_bind);
}

// An error here has nobody to tell: the statement goes with its attachment.
void BulkStatement::free() {
    ISC_STATUS_ARRAY status{};
    if (statement_ != 0)
        isc_dsql_free_statement(status, &statement_, DSQL_drop);
    statement_ = 0;
}

BulkStatement::Area BulkStatement::newArea(int count) {
    Area area(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count))));
    area->version = SQLDA_VERSION1;
    area->sqln = static_cast<ISC_SHORT>(count);
    return area;
}

// `area` filled by `describe`; a larger one when the statement has more items
// than `area` holds.
BulkStatement::Area BulkStatement::described(Area area, Describe describe) {
    // With five columns and room for one, the first pass reports sqld 5 against sqln 1, so the
    // second runs on an area of five and returns it.
    for (;;) {
        ISC_STATUS_ARRAY status{};
        describe(status, &statement_, SQLDA_VERSION1, area.get());
        check(status);
        if (area->sqld <= area->sqln)
            return area;
        area = newArea(area->sqld);
    }
}

void BulkStatement::allocateColumns() {
    // The buffer must have its full size before a column points into it: growing it afterwards
    // could move it and leave every sqldata dangling.
    std::vector<int> offsets;
    int total = 0;
    for (int i = 0; i < columns_->sqld; ++i) {
        offsets.push_back(total);
        total += bufferSize(columns_->sqlvar[i]);
    }
    columnData_.assign(total, 0);
    columnNulls_.assign(columns_->sqld, 0);
    for (int i = 0; i < columns_->sqld; ++i) {
        columns_->sqlvar[i].sqldata = columnData_.data() + offsets[i];
        columns_->sqlvar[i].sqlind = &columnNulls_[i];
    }
}

int BulkStatement::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_->sqld; ++i) {
        const XSQLVAR& column = columns_->sqlvar[i];
        if (QString::fromUtf8(column.aliasname, column.aliasname_length)
                .compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void BulkStatement::execute() {
    ISC_STATUS_ARRAY status{};
    run(status);
    check(status);
}

bool BulkStatement::executeUnlessRefused() {
    ISC_STATUS_ARRAY status{};
    run(status);
    // Looked at before check, which would roll the whole transaction back.
    if (FirebirdStatus::isContentRefusal(status))
        return false;
    check(status);
    return true;
}

// The engine's verdict is left in `status` for the caller to judge.
void BulkStatement::run(ISC_STATUS* status) {
    checkUsable();
    // A SELECT run again before its last row still has its cursor. DSQL_close ends that cursor but
    // keeps the statement prepared, where DSQL_drop would discard it.
    if (cursorOpen_) {
        isc_dsql_free_statement(status, &statement_, DSQL_close);
        cursorOpen_ = false;
        check(status);
    }
    isc_dsql_execute(status, transaction_.handle(), &statement_, SQLDA_VERSION1,
                     parameters_->area());
    cursorOpen_ = !FirebirdStatus::failed(status) && columns_->sqld > 0;
}

bool BulkStatement::fetch() {
    if (!cursorOpen_)
        return false;
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS result = isc_dsql_fetch(status, &statement_, SQLDA_VERSION1, columns_.get());
    // The end of the rows comes as the return value, not as an error; status then takes the result
    // of the close.
    if (result == endOfRows) {
        cursorOpen_ = false;
        isc_dsql_free_statement(status, &statement_, DSQL_close);
    }
    check(status);
    return cursorOpen_;
}

void BulkStatement::check(const ISC_STATUS* status) {
    if (!FirebirdStatus::failed(status))
        return;
    // The rollback comes first because the next call raises the error and does not come back.
    transaction_.fail();
    FirebirdStatus::check(status, errorPrefix_);
}
