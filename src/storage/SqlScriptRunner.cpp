#include "SqlScriptRunner.h"

#include "SqlScriptSplitter.h"
#include "StorageErrors.h"
#include "core/AppError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
constexpr qsizetype shownStatementLength = 80;
}

QString SqlScriptRunner::statementStart(const QString& statement) {
    QString start = statement.simplified();
    if (start.size() > shownStatementLength)
        start = start.left(shownStatementLength) + QStringLiteral("...");
    return start;
}

// Firebird applies DDL at commit: a table must be committed before the next
// statement can put a key on it. Each statement therefore gets a transaction of its
// own, committed at once, unless the caller holds one open on the connection.
void SqlScriptRunner::run(const QSqlDatabase& database, const QString& script) {
    QSqlDatabase connection = database;
    for (const QString& statement : SqlScriptSplitter::split(script)) {
        const bool ownTransaction = connection.transaction();
        QString error;
        {
            QSqlQuery query(connection);
            if (!query.exec(statement))
                error = StorageErrors::serverText(query.lastError());
        }
        if (ownTransaction && error.isEmpty() && !connection.commit())
            error = StorageErrors::serverText(connection.lastError());
        if (error.isEmpty())
            continue;
        if (ownTransaction)
            connection.rollback();
        throw AppError(
            StorageErrors::describe(QStringLiteral("SQL komutu çalıştırılamadı: "), error) +
            QStringLiteral("\nKomut: ") + statementStart(statement));
    }
}
