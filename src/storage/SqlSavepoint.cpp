#include "SqlSavepoint.h"

#include "SqlStatement.h"

#include <QSqlQuery>

namespace {

const QString failure = QStringLiteral("Değişiklik geri alınabilir biçimde başlatılamadı: ");

} // namespace

SqlSavepoint::SqlSavepoint(QSqlDatabase connection, QString name)
    : connection_(std::move(connection)), name_(std::move(name)) {
    SqlStatement::run(connection_, QStringLiteral("SAVEPOINT %1").arg(name_), {}, failure);
}

SqlSavepoint::~SqlSavepoint() {
    if (!open_)
        return;
    QSqlQuery rollback(connection_);
    // A failed rollback leaves nothing better to do here: the error that brought
    // us here is the one the operator reads.
    rollback.exec(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(name_));
}

void SqlSavepoint::release() {
    SqlStatement::run(connection_, QStringLiteral("RELEASE SAVEPOINT %1").arg(name_), {}, failure);
    open_ = false;
}
