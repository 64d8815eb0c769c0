// The texts a Firebird server sends for a row held by another client and for a
// refused login, as the server tests met them, and what the operator reads.
#include "storage/StorageErrors.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct ServerTextCase {
    const char* serverText;
    bool updateConflict;
    bool loginRefusal;
    const char* explanation; // what follows the prefix; empty when the text comes at once
};

TEST(StorageErrorsTest, HeldRowsAndRefusedLoginsAreExplained) {
    const ServerTextCase cases[] = {
        {"deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is 52",
         true, false, "Kayıt başka bir kullanıcının henüz kaydetmediği bir değişiklikte tutuluyor"},
        {"lock time-out on wait transaction\nobject TANIMLAR is in use", true, false,
         "Kayıt başka bir kullanıcının henüz kaydetmediği bir değişiklikte tutuluyor"},
        {"Your user name and password are not defined. Ask your database administrator to set "
         "up a Firebird login.",
         false, true, "Veritabanı sunucusu kullanıcı adını ya da parolayı kabul etmedi"},
        {"violation of PRIMARY or UNIQUE KEY constraint \"TANIMLAR_PRIMARY\"", false, false, ""},
    };
    const QString prefix = QStringLiteral("Kayıtlar yazılamadı: ");
    for (const ServerTextCase& c : cases) {
        const QString server = QString::fromUtf8(c.serverText);
        SCOPED_TRACE(c.serverText);
        EXPECT_EQ(StorageErrors::isUpdateConflict(server), c.updateConflict);
        EXPECT_EQ(StorageErrors::isLoginRefusal(server), c.loginRefusal);
        const QString described = StorageErrors::describe(prefix, server);
        EXPECT_TRUE(described.startsWith(prefix + QString::fromUtf8(c.explanation)))
            << described.toStdString();
        EXPECT_TRUE(described.endsWith(server)) << described.toStdString();
    }
}

} // namespace
