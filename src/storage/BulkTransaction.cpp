#include "BulkTransaction.h"

#include "FirebirdLockWait.h"
#include "FirebirdStatus.h"
#include "core/AppError.h"

BulkTransaction::BulkTransaction(BulkAttachment& attachment) : attachment_(attachment) {
    const QString prefix = QStringLiteral("Veritabanı işlemi başlatılamadı: ");
    attachment.checkOpen(prefix);
    // The isolation and lock time-out of the program's other transactions.
    const QByteArray items = FirebirdLockWait::transactionParameters();
    ISC_STATUS_ARRAY status{};
    isc_start_transaction(status, &handle_, 1, attachment.handle(),
                          static_cast<unsigned short>(items.size()), items.constData());
    if (FirebirdStatus::failed(status))
        handle_ = 0;
    FirebirdStatus::check(status, prefix);
}

BulkTransaction::~BulkTransaction() {
    rollback();
}

void BulkTransaction::commit() {
    const QString prefix = QStringLiteral("Değişiklikler kaydedilemedi: ");
    checkUsable(prefix);
    ISC_STATUS_ARRAY status{};
    isc_commit_transaction(status, &handle_);
    if (FirebirdStatus::failed(status))
        rollback();
    handle_ = 0;
    FirebirdStatus::check(status, prefix);
}

void BulkTransaction::fail() {
    rollback();
}

// A rollback that fails has nobody to tell: the engine rolls back what is left
// of a transaction whose attachment ends.
void BulkTransaction::rollback() {
    if (handle_ == 0)
        return;
    ISC_STATUS_ARRAY status{};
    isc_rollback_transaction(status, &handle_);
    handle_ = 0;
}

void BulkTransaction::checkUsable(const QString& errorPrefix) const {
    if (!isActive())
        throw AppError(errorPrefix + QStringLiteral("veritabanı işlemi sona ermiş."));
    attachment_.checkOpen(errorPrefix);
}
