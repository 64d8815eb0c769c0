#pragma once

#include "BulkAttachment.h"

#include <QByteArray>

// A transaction of its own on a borrowed attachment, beside whatever Qt's driver
// has open there: what a bulk step writes is committed once, or not at all. It
// is rolled back on destruction unless committed, and at the first error of a
// statement run in it (see fail), so a failed step leaves nothing behind.
class BulkTransaction {
public:
    // Raises AppError with the server's message when the transaction cannot start.
    explicit BulkTransaction(BulkAttachment& attachment);
    ~BulkTransaction();
    BulkTransaction(const BulkTransaction&) = delete;
    BulkTransaction& operator=(const BulkTransaction&) = delete;

    // Raises AppError with the server's message; the transaction is rolled back then.
    void commit();
    bool isActive() const { return handle_ != 0; }

    BulkAttachment& attachment() { return attachment_; }
    isc_tr_handle* handle() { return &handle_; }
    // Rolls back after a failed statement, keeping the statement's error the one
    // reported; the transaction cannot be used any more.
    void fail();
    // Raises AppError `errorPrefix` + the reason unless the transaction can take
    // statements: it is active and its connection still open.
    void checkUsable(const QString& errorPrefix) const;

private:
    void rollback();

    BulkAttachment& attachment_;
    isc_tr_handle handle_ = 0;
};
