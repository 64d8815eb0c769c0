#pragma once

#include <QSqlDatabase>
#include <QString>

#include <ibase.h>

// The attachment that Qt's Firebird driver holds for an open connection, for the
// client library's own calls: bulk reading and writing without a QVariant per
// value and without a second connection. The connection stays Qt's; this only
// borrows its handle.
//
// Should the connection be closed while a bulk step still has a transaction on
// the attachment, the driver's detach fails and it forgets the attachment; the
// bulk step then notices (stillOpen) and this object detaches what the driver
// left behind once the step is over, so no attachment outlives its connection.
class BulkAttachment {
public:
    // Refuses, with AppError `errorPrefix` + the reason, a connection that is not
    // Firebird's (QIBASE) or not open.
    BulkAttachment(const QSqlDatabase& database, const QString& errorPrefix);
    ~BulkAttachment();
    BulkAttachment(const BulkAttachment&) = delete;
    BulkAttachment& operator=(const BulkAttachment&) = delete;

    isc_db_handle* handle() { return &handle_; }
    // Whether the connection is still open on this attachment.
    bool stillOpen() const;
    // Raises AppError `errorPrefix` + "the connection was closed" unless stillOpen.
    void checkOpen(const QString& errorPrefix) const;

private:
    QSqlDatabase database_;
    isc_db_handle handle_ = 0;
};
