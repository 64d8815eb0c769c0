/*
 * Freezes a database with BEGIN BACKUP and thaws it with END BACKUP on one connection, handing
 * failures back as text instead of raising them. held_ is set when take succeeds, so release and
 * the destructor leave alone a lock that this object did not take.
 */
#include "DatabaseBackupLock.h"

#include "StorageErrors.h"

#include <QSqlError>
#include <QSqlQuery>

DatabaseBackupLock::DatabaseBackupLock(const QSqlDatabase& connection) : connection_(connection) {}

DatabaseBackupLock::~DatabaseBackupLock() {
    release();
}

QString DatabaseBackupLock::take() {
    const QString error = run(QStringLiteral("ALTER DATABASE BEGIN BACKUP"));
    if (error.isEmpty()) {
        held_ = true;
        return {};
    }
    QString text = StorageErrors::describe(
        QStringLiteral("Veritabanı kopyalanmak üzere dondurulamadı: "), error);
    // A copy of another program holds it, or one that ended without giving it
    // back; the second stays until somebody lifts it.
    if (error.contains(QLatin1String("already in the physical backup mode"), Qt::CaseInsensitive))
        text += QStringLiteral("\nVeritabanı başka bir kopyalama için dondurulmuş durumda; biraz "
                               "sonra tekrar deneyiniz. Durum sürerse dondurma \"nbackup -N "
                               "<veritabanı dosyası>\" komutuyla kaldırılabilir.");
    return text;
}

QString DatabaseBackupLock::release() {
    if (!held_)
        return {};
    // Cleared before the statement runs: after a failure the destructor does not try again, and a
    // second release reports nothing.
    held_ = false;
    const QString error = run(QStringLiteral("ALTER DATABASE END BACKUP"));
    if (error.isEmpty())
        return {};
    return StorageErrors::describe(
        QStringLiteral("Veritabanının kopyalama için dondurulması kaldırılamadı: "), error);
}

// An empty result means success, so take and release test the text alone.
QString DatabaseBackupLock::run(const QString& statement) const {
    QSqlQuery query(connection_);
    if (query.exec(statement))
        return {};
    return StorageErrors::serverText(query.lastError());
}
