/*
 * Sorts database errors by phrases in the server's message or by SQLCODE, and words them for the
 * operator. describe() tries the login, update conflict and lock conflict tests in turn and falls
 * back to the plain message. The phrase tests ignore case and depend on the server's English
 * wording.
 */
#include "StorageErrors.h"

#include "DatabaseSettings.h"
#include "FirebirdEnvironment.h"
#include "FirebirdLockWait.h"

#include <QSqlError>

bool StorageErrors::isLockConflict(const QString& serverText) {
    return serverText.contains(QLatin1String("incompatible with current"), Qt::CaseInsensitive) ||
           serverText.contains(QLatin1String("\"lock\" operation"), Qt::CaseInsensitive);
}

bool StorageErrors::isUpdateConflict(const QString& serverText) {
    // One phrase is enough, wherever it stands in a longer message.
    for (const char* text : {"update conflicts with concurrent update", "deadlock",
                             "lock time-out on wait transaction"}) {
        if (serverText.contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool StorageErrors::isLoginRefusal(const QString& serverText) {
    return serverText.contains(QLatin1String("Your user name and password are not defined"),
                               Qt::CaseInsensitive);
}

QString StorageErrors::describe(const QString& prefix, const QString& serverText) {
    if (isLoginRefusal(serverText)) {
        // Both placeholders are filled in one arg() call, so a "%2" within the user name is not
        // itself replaced. The server text is added afterwards and its percent signs stay
        // untouched.
        return prefix +
               QStringLiteral("Veritabanı sunucusu kullanıcı adını ya da parolayı kabul etmedi "
                              "(kullanıcı: %1). Kullanıcı adı VARDELON_DB_USER ile, parola "
                              "VARDELON_DB_PASSWORD ya da parola dosyasıyla (%2) verilir.\n")
                   .arg(DatabaseSettings::userName(), DatabaseSettings::passwordFilePath()) +
               serverText;
    }
    if (isUpdateConflict(serverText)) {
        return prefix +
               QStringLiteral("Kayıt başka bir kullanıcının henüz kaydetmediği bir değişiklikte "
                              "tutuluyor ya da az önce değiştirildi; en çok %1 saniye beklendi, "
                              "işlem yapılmadı. Öteki kullanıcı işini bitirince yeniden "
                              "deneyiniz.\n")
                   .arg(FirebirdLockWait::seconds()) +
               serverText;
    }
    // From here on the text is a lock conflict, and its message has an opening sentence of its
    // own, so the prefix is dropped.
    if (!isLockConflict(serverText))
        return prefix + serverText;
    // A problem found in this program's own Firebird environment is named as the cause first;
    // another program is blamed when there is none.
    QString cause = FirebirdEnvironment::problem();
    if (cause.isEmpty()) {
        cause = QStringLiteral("dosyayı ortak kullanım ayarı olmadan açan başka bir program "
                               "(örneğin FIREBIRD ayarlanmadan çalışan isql-fb) açık tutuyor.");
    }
    return QStringLiteral("Veritabanı başka bir program tarafından kilitlenmiş: ") + serverText +
           QStringLiteral("\nNedeni: ") + cause;
}

// The codes listed concern the values of a statement, so a caller can tell a bad row from a
// failure that would meet other rows too. A code not listed, 0 included, gives false.
bool StorageErrors::isContentRefusal(int sqlCode) {
    switch (sqlCode) {
    case -803: // primary or unique key
    case -530: // foreign key
    case -297: // check constraint
    case -625: // not null
    case -413: // conversion
    case -802: // numeric overflow, string truncation
    case -303: // the same, of a value the engine converts to its parameter's type
        return true;
    default:
        return false;
    }
}

// The server's part is preferred because text() joins the driver's and the database's words.
// Trimming comes before the test, so a message of nothing but white space counts as empty.
QString StorageErrors::serverText(const QSqlError& error) {
    const QString server = error.databaseText().trimmed();
    return server.isEmpty() ? error.text().trimmed() : server;
}
