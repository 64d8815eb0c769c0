/*
 * Runs one SQL statement through descriptor areas (XSQLDA) that it shares with the client library.
 * The constructor prepares the statement, which needs the connection's transaction already begun,
 * and describe() then sizes both areas and gives every column its own buffer. After that the
 * caller binds, calls execute() and, for a SELECT, repeats fetch() until it returns false.
 */
#include "IscStatement.h"

#include <cstdlib>

namespace {

constexpr unsigned short sqlDialect = 3;

// The bytes a column takes in the fetch buffer.
int bufferSize(const XSQLVAR& column) {
    // The low bit of sqltype only says that the column may be NULL, so it is masked off before the
    // type is compared. A VARYING value carries a two-byte length ahead of its sqllen characters.
    switch (column.sqltype & ~1) {
    case SQL_VARYING:
        return column.sqllen + 2;
    default:
        return column.sqllen;
    }
}

} // namespace

// `area` filled by `describe`; a larger one when the statement has more items
// than `area` holds.
XSQLDA* IscStatement::described(XSQLDA* area, Describe describe, const char* what) {
    for (;;) {
        ISC_STATUS_ARRAY status{};
        describe(status, &statement_, SQLDA_VERSION1, area);
        IscConnection::check(status, what);
        // sqld is the number of items the statement has, sqln the number the area has room for.
        // With 9 columns and room for 1, the area is replaced by one for 9 and described again.
        if (area->sqld <= area->sqln)
            return area;
        const int count = area->sqld;
        std::free(area);
        area = newArea(count);
    }
}

XSQLDA* IscStatement::newArea(int count) {
    auto* area = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count)));
    area->version = SQLDA_VERSION1;
    area->sqln = static_cast<ISC_SHORT>(count);
    return area;
}

IscStatement::IscStatement(IscConnection& connection, const char* sql) : connection_(connection) {
    ISC_STATUS_ARRAY status{};
    isc_dsql_allocate_statement(status, connection.database(), &statement_);
    IscConnection::check(status, "allocate statement");
    columns_ = newArea(1);
    // Room for one column is enough here: describe() exchanges the area for a larger one when the
    // statement has more.
    isc_dsql_prepare(status, connection.transaction(), &statement_, 0, sql, sqlDialect, columns_);
    IscConnection::check(status, sql);
    describe();
}

IscStatement::~IscStatement() {
    ISC_STATUS_ARRAY status{};
    isc_dsql_free_statement(status, &statement_, DSQL_drop);
    std::free(parameters_);
    std::free(columns_);
}

// The parameters as the server describes them, and buffers for every column.
void IscStatement::describe() {
    columns_ = described(columns_, isc_dsql_describe, "describe columns");
    select_ = columns_->sqld > 0;
    parameters_ = described(newArea(1), isc_dsql_describe_bind, "describe parameters");
    std::vector<int> offsets;
    int total = 0;
    for (int i = 0; i < columns_->sqld; ++i) {
        offsets.push_back(total);
        // Each column starts at a multiple of 8, which keeps numeric values aligned: 37 bytes take
        // (37 + 7) / 8 * 8 = 40.
        total += (bufferSize(columns_->sqlvar[i]) + 7) / 8 * 8;
    }
    columnData_.assign(total, 0);
    columnNulls_.assign(columns_->sqld, 0);
    for (int i = 0; i < columns_->sqld; ++i) {
        // The addresses are taken only after both vectors have their final size; resizing either
        // one later would leave the area pointing at freed memory.
        columns_->sqlvar[i].sqldata = columnData_.data() + offsets[i];
        columns_->sqlvar[i].sqlind = &columnNulls_[i];
    }
}

void IscStatement::bind(int index, short type, const void* value, short length, short* nullFlag) {
    XSQLVAR& slot = parameter(index);
    slot.sqltype = static_cast<short>(nullFlag != nullptr ? type | 1 : type);
    slot.sqllen = length;
    // Only the address is stored, so the value must still be alive when execute() runs. Changing
    // it in place is enough to send a new value next time.
    slot.sqldata = static_cast<char*>(const_cast<void*>(value));
    slot.sqlind = nullFlag;
}

void IscStatement::execute() {
    ISC_STATUS_ARRAY status{};
    isc_dsql_execute(status, connection_.transaction(), &statement_, SQLDA_VERSION1,
                     parameters_->sqld > 0 ? parameters_ : nullptr);
    IscConnection::check(status, "execute");
}

bool IscStatement::fetch() {
    ISC_STATUS_ARRAY status{};
    const ISC_STATUS result = isc_dsql_fetch(status, &statement_, SQLDA_VERSION1, columns_);
    // 100 is the API's code for no more rows. DSQL_close ends just the cursor and keeps the
    // statement prepared, so it can be executed again.
    if (result == 100) {
        isc_dsql_free_statement(status, &statement_, DSQL_close);
        IscConnection::check(status, "close cursor");
        return false;
    }
    IscConnection::check(status, "fetch");
    return select_;
}

bool IscStatement::isNull(const XSQLVAR& column) {
    return (column.sqltype & 1) && *column.sqlind < 0;
}
