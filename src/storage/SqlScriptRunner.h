#pragma once

#include <QSqlDatabase>
#include <QString>

// Runs an SQL script (see SqlScriptSplitter for how it is cut) statement by
// statement on a connection. On a connection in auto-commit mode (ZConCreate,
// ZConLog) every statement is committed on its own, so when one fails the ones
// before it stay done; on a connection with an open transaction the statements
// join that transaction. A failing statement stops the script: AppError with
// "SQL komutu çalıştırılamadı: " + the server's message and the statement's start.
class SqlScriptRunner {
public:
    static void run(const QSqlDatabase& database, const QString& script);
    // The first characters of a statement, for error messages.
    static QString statementStart(const QString& statement);
};
