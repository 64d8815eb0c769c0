#include "FirebirdClient.h"

#include "FirebirdSignals.h"

#include "DatabaseLocation.h"
#include "FirebirdEnvironment.h"
#include "FirebirdStatus.h"
#include "StorageErrors.h"
#include "core/AppError.h"
#include "core/PrivateFiles.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <cerrno>
#include <ibase.h>

namespace {

constexpr unsigned short sqlDialect = 3;
constexpr char connectTimeoutSeconds = 10;

// A server sends the operating system's error as its text, not its number:
// "No such file or directory" from a Linux server, the other from a Windows one.
bool isMissingFileText(ISC_STATUS value) {
    const QString text = QString::fromLocal8Bit(reinterpret_cast<const char*>(value));
    return text == QLatin1String("No such file or directory") ||
           text == QLatin1String("The system cannot find the file specified.");
}

// True when the status vector carries an open error with errno ENOENT.
bool reportsMissingFile(const ISC_STATUS* status) {
    bool ioError = false;
    bool noSuchFile = false;
    for (int i = 0; status[i] != isc_arg_end;) {
        const ISC_STATUS kind = status[i];
        const ISC_STATUS value = status[i + 1];
        if (kind == isc_arg_gds && (value == isc_io_error || value == isc_io_open_err))
            ioError = true;
        if ((kind == isc_arg_unix && value == ENOENT) ||
            (kind == isc_arg_interpreted && isMissingFileText(value)))
            noSuchFile = true;
        i += kind == isc_arg_cstring ? 3 : 2;
    }
    return ioError && noSuchFile;
}

void appendItem(QByteArray& dpb, char item, const QByteArray& value) {
    if (value.size() > 255)
        throw AppError(QStringLiteral("Veritabanı kullanıcı adı ya da parolası çok uzun."));
    dpb.append(item);
    dpb.append(static_cast<char>(value.size()));
    dpb.append(value);
}

// Overwrites a buffer that held the password before it is freed.
void wipe(QByteArray& bytes) {
    bytes.fill('\0');
    bytes.clear();
}

// The engine makes a new database file 0660 whatever the umask: open to the
// group. A file made here on this machine is the owner's alone; one that cannot
// be made so is removed again (it holds nothing yet) rather than left open.
void restrictCreatedFile(const QString& location) {
    const DatabaseLocation place = DatabaseLocation::parse(location);
    if (place.isRemote())
        return;
    const QString problem = PrivateFiles::restrictNewFile(place.path());
    if (problem.isEmpty())
        return;
    QFile::remove(place.path());
    throw AppError(QStringLiteral("Veritabanı oluşturulamadı: %1\nDosya yalnızca sahibine açık "
                                  "yapılamadı (%2).")
                       .arg(place.path(), problem));
}

} // namespace

QString FirebirdClient::quoted(const QString& text) {
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

void FirebirdClient::createDatabase(const QString& location, const QString& user,
                                    const QString& password) {
    FirebirdEnvironment::prepare();
    QByteArray statement = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 "
                                          "DEFAULT CHARACTER SET WIN1254")
                               .arg(quoted(location), quoted(user), quoted(password))
                               .toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    isc_tr_handle transaction = 0;
    isc_dsql_execute_immediate(status, &database, &transaction, 0, statement.constData(),
                               sqlDialect, nullptr);
    FirebirdSignals::restoreProgramHandlers();
    wipe(statement);
    if (status[0] == 1 && status[1] != 0) {
        throw AppError(StorageErrors::describe(QStringLiteral("Veritabanı oluşturulamadı: "),
                                               FirebirdStatus::text(status)));
    }
    ISC_STATUS_ARRAY detachStatus{};
    isc_detach_database(detachStatus, &database);
    restrictCreatedFile(location);
}

FirebirdClient::Presence FirebirdClient::probe(const QString& location, const QString& user,
                                               const QString& password) {
    FirebirdEnvironment::prepare();
    QByteArray dpb(1, static_cast<char>(isc_dpb_version1));
    appendItem(dpb, isc_dpb_user_name, user.toUtf8());
    QByteArray secret = password.toUtf8();
    appendItem(dpb, isc_dpb_password, secret);
    wipe(secret);
    appendItem(dpb, isc_dpb_connect_timeout, QByteArray(1, connectTimeoutSeconds));

    const QByteArray name = location.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle database = 0;
    isc_attach_database(status, 0, name.constData(), &database, static_cast<short>(dpb.size()),
                        dpb.constData());
    FirebirdSignals::restoreProgramHandlers();
    wipe(dpb);
    if (status[0] == 1 && status[1] != 0) {
        if (reportsMissingFile(status))
            return Presence::Missing;
        throw AppError(StorageErrors::describe(QStringLiteral("Veritabanına bağlanılamadı: "),
                                               FirebirdStatus::text(status)));
    }
    ISC_STATUS_ARRAY detachStatus{};
    isc_detach_database(detachStatus, &database);
    return Presence::Present;
}
