#pragma once

#include <QSqlDatabase>
#include <QString>

// A savepoint inside the connection's open transaction, around a change of
// several statements: release() keeps the change in the transaction, leaving
// without it (an error on the way) takes back every statement since the
// savepoint and nothing before it. Unlike SqlTransaction it commits nothing,
// so a window's unsaved work on the same connection stays as it was. The
// connection must be in a transaction (ZCon with auto-commit off). AppError
// with the server's message when the savepoint cannot be set or released.
class SqlSavepoint {
public:
    SqlSavepoint(QSqlDatabase connection, QString name);
    ~SqlSavepoint();
    SqlSavepoint(const SqlSavepoint&) = delete;
    SqlSavepoint& operator=(const SqlSavepoint&) = delete;

    void release();

private:
    QSqlDatabase connection_;
    QString name_;
    bool open_ = true;
};
