#pragma once

#include <QSqlDatabase>

// One transaction of a connection around a bulk write: begun when made, kept by
// commit(), rolled back when left without it (an error on the way), so the
// tables never hold half of the write. The connection must not be in a
// transaction already (a connection with auto-commit off, such as ZCon, is:
// switch its auto-commit on first). AppError with the server's message when the
// transaction cannot begin or its commit fails (everything is rolled back then).
class SqlTransaction {
public:
    explicit SqlTransaction(QSqlDatabase connection);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    void commit();

private:
    QSqlDatabase connection_;
    bool open_ = true;
};
