#include "StorageErrors.h"

#include "FirebirdEnvironment.h"

#include <QSqlError>

bool StorageErrors::isLockConflict(const QString& serverText) {
    return serverText.contains(QLatin1String("incompatible with current"), Qt::CaseInsensitive) ||
           serverText.contains(QLatin1String("\"lock\" operation"), Qt::CaseInsensitive);
}

QString StorageErrors::describe(const QString& prefix, const QString& serverText) {
    if (!isLockConflict(serverText))
        return prefix + serverText;
    QString cause = FirebirdEnvironment::problem();
    if (cause.isEmpty()) {
        cause = QStringLiteral("dosyayı ortak kullanım ayarı olmadan açan başka bir program "
                               "(örneğin FIREBIRD ayarlanmadan çalışan isql-fb) açık tutuyor.");
    }
    return QStringLiteral("Veritabanı başka bir program tarafından kilitlenmiş: ") + serverText +
           QStringLiteral("\nNedeni: ") + cause;
}

QString StorageErrors::serverText(const QSqlError& error) {
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
}
