/*
 * Ties a transaction to the lifetime of an object: the constructor begins it, and the destructor
 * rolls it back unless commit() has succeeded.
 */
#include "SqlTransaction.h"

#include "StorageErrors.h"
#include "core/AppError.h"

#include <QSqlError>

SqlTransaction::SqlTransaction(QSqlDatabase connection) : connection_(std::move(connection)) {
    if (!connection_.transaction()) {
        // A constructor that throws leaves no object, so the destructor does not run and nothing
        // is rolled back.
        throw AppError(QStringLiteral("Veritabanı işlemi başlatılamadı: ") +
                       StorageErrors::serverText(connection_.lastError()));
    }
}

SqlTransaction::~SqlTransaction() {
    if (open_)
        connection_.rollback();
}

void SqlTransaction::commit() {
    if (!connection_.commit()) {
        throw AppError(QStringLiteral("Değişiklikler kaydedilemedi: ") +
                       StorageErrors::serverText(connection_.lastError()));
    }
    // Reached after a successful commit; a failed one leaves open_ true.
    open_ = false;
}
