#pragma once

#include "IscConnection.h"

#include <vector>

// A statement prepared once through the Firebird client library and executed
// as often as needed in the connection's open transaction. The caller binds
// values by pointing each parameter's sqldata at its own memory and saying its
// type (sqltype, sqllen), as the client API does; a SELECT's rows arrive in
// buffers of the columns' own types, one fetch per row.
class IscStatement {
public:
    IscStatement(IscConnection& connection, const char* sql);
    ~IscStatement();
    IscStatement(const IscStatement&) = delete;
    IscStatement& operator=(const IscStatement&) = delete;

    XSQLVAR& parameter(int index) { return parameters_->sqlvar[index]; }
    // Points parameter `index` at `value` of the client API's `type` and
    // `length` bytes, with `nullFlag` (-1 NULL, 0 a value) when it may be NULL.
    void bind(int index, short type, const void* value, short length, short* nullFlag = nullptr);
    template <typename Value> void bind(int index, short type, const Value& value) {
        bind(index, type, &value, short(sizeof value));
    }
    int parameterCount() const { return parameters_->sqld; }

    // Runs the statement with the values the parameters point at; a SELECT's
    // cursor is then open.
    void execute();
    // The next row into the column buffers; false after the last one (the
    // cursor is closed then).
    bool fetch();

    const XSQLVAR& column(int index) const { return columns_->sqlvar[index]; }
    int columnCount() const { return columns_->sqld; }
    static bool isNull(const XSQLVAR& column);

private:
    using Describe = ISC_STATUS (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short, XSQLDA*);

    static XSQLDA* newArea(int count);
    XSQLDA* described(XSQLDA* area, Describe describe, const char* what);
    void describe();

    IscConnection& connection_;
    isc_stmt_handle statement_ = 0;
    XSQLDA* parameters_ = nullptr;
    XSQLDA* columns_ = nullptr;
    std::vector<char> columnData_;
    std::vector<short> columnNulls_;
    bool select_ = false;
};
