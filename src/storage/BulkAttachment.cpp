#include "BulkAttachment.h"

#include "core/AppError.h"

#include <QSqlDriver>
#include <QVariant>

namespace {

// The handle of Qt's Firebird driver, or 0 when the connection is closed.
isc_db_handle driverHandle(const QSqlDatabase& database) {
    if (!database.isOpen())
        return 0;
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(isc_db_handle))
        return 0;
    return *static_cast<const isc_db_handle*>(handle.constData());
}

} // namespace

BulkAttachment::BulkAttachment(const QSqlDatabase& database, const QString& errorPrefix)
    : database_(database) {
    if (database.driverName() != QLatin1String("QIBASE")) {
        throw AppError(errorPrefix +
                       QStringLiteral("bağlantı Firebird sürücüsüyle (QIBASE) açılmamış (%1).")
                           .arg(database.driverName()));
    }
    checkOpen(errorPrefix);
    handle_ = driverHandle(database);
}

// Detaches only an attachment the driver has let go of; on a connection that
// Qt closed normally the handle is already invalid and the call does nothing.
BulkAttachment::~BulkAttachment() {
    if (handle_ == 0 || stillOpen())
        return;
    ISC_STATUS_ARRAY status{};
    isc_detach_database(status, &handle_);
}

bool BulkAttachment::stillOpen() const {
    return handle_ != 0 ? driverHandle(database_) == handle_ : driverHandle(database_) != 0;
}

void BulkAttachment::checkOpen(const QString& errorPrefix) const {
    if (!stillOpen())
        throw AppError(errorPrefix + QStringLiteral("veritabanı bağlantısı açık değil."));
}
