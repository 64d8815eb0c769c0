#include "TFrZData.h"

#include "FirebirdSignals.h"

#include "DatabaseLocation.h"
#include "DatabaseSettings.h"
#include "Dataset.h"
#include "FirebirdClient.h"
#include "FirebirdEnvironment.h"
#include "SqlScriptRunner.h"
#include "SqlStatement.h"
#include "StorageErrors.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/OperatorPrompt.h"
#include "core/PrivateFiles.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

TFrZData* FrZData = nullptr;
QString CurrentDeTable;
QString CurrentArTable;
const QString MainDbName = QStringLiteral("Vardelon2_1.gdb");
const QString LogDbName = QStringLiteral("Log2_1.gdb");

namespace {

const char* const driverName = "QIBASE";

// The fixed tables ScriptTbYarat creates, in its order.
const QStringList& fixedTables() {
    static const QStringList names = {
        QStringLiteral("GUZERGAH"), QStringLiteral("SEC"),      QStringLiteral("VARDELON"),
        QStringLiteral("SOFOR"),    QStringLiteral("TANIMLAR"), QStringLiteral("TUR"),
        QStringLiteral("TUR1"),     QStringLiteral("TUR2"),
    };
    return names;
}

SilentPrompt& silentPrompt() {
    static SilentPrompt prompt;
    return prompt;
}

void applyCredentials(QSqlDatabase& database) {
    database.setUserName(DatabaseSettings::userName());
    database.setPassword(DatabaseSettings::password());
}

void openConnection(QSqlDatabase& database) {
    applyCredentials(database);
    const bool opened = database.open();
    FirebirdSignals::restoreProgramHandlers();
    if (!opened) {
        const QString server = StorageErrors::serverText(database.lastError());
        throw AppError(
            StorageErrors::describe(QStringLiteral("Veritabanına bağlanılamadı: "), server));
    }
}

// User tables (no views, no system tables) whose trimmed name meets `condition`.
QStringList userTables(const QSqlDatabase& database, const QString& condition,
                       const QVariantList& values) {
    QSqlQuery query = SqlStatement::run(
        database,
        QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL "
                       "AND TRIM(RDB$RELATION_NAME) ") +
            condition,
        values, QStringLiteral("Tablo listesi okunamadı: "));
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

QStringList tablesLike(const QSqlDatabase& database, const QString& pattern) {
    return userTables(database, QStringLiteral("LIKE ? ORDER BY 1"), {pattern});
}

// Which of `names` are user tables of the database, in one question.
QStringList existingTables(const QSqlDatabase& database, const QStringList& names) {
    QStringList marks;
    QVariantList values;
    for (const QString& name : names) {
        marks.append(QStringLiteral("?"));
        values.append(name);
    }
    return userTables(database, QStringLiteral("IN (%1)").arg(marks.join(QStringLiteral(", "))),
                      values);
}

// Keeps ZConCreate connected only for as long as OpenDatabases needs it, also
// when an error leaves early.
class CreateConnectionScope {
public:
    explicit CreateConnectionScope(const QString& name) : name_(name) {}
    ~CreateConnectionScope() { QSqlDatabase::database(name_, false).close(); }
    CreateConnectionScope(const CreateConnectionScope&) = delete;
    CreateConnectionScope& operator=(const CreateConnectionScope&) = delete;

private:
    QString name_;
};

} // namespace

TFrZData::TFrZData(QObject* parent) : QObject(parent) {
    static int instances = 0;
    instance_ = ++instances;
    FirebirdEnvironment::prepare();
    for (const char* role : {"ZCon", "ZConLog", "ZConCreate"}) {
        const QSqlDatabase database = QSqlDatabase::addDatabase(driverName, connectionName(role));
        if (!database.isValid())
            throw AppError(QStringLiteral("Firebird veritabanı sürücüsü (QIBASE) yüklenemedi."));
    }
}

TFrZData::~TFrZData() {
    try {
        closeMain();
    } catch (const AppError&) {
        // nothing to tell anybody any more; the engine rolls back what is left
    }
    for (const char* role : {"ZCon", "ZConLog", "ZConCreate"}) {
        const QString name = connectionName(role);
        Dataset::closeAllOn(name);
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

QString TFrZData::connectionName(const char* role) const {
    const QString base = QString::fromLatin1(role);
    return instance_ == 1 ? base : base + QStringLiteral("#%1").arg(instance_);
}

QSqlDatabase TFrZData::ZCon() const {
    return QSqlDatabase::database(connectionName("ZCon"), false);
}

QSqlDatabase TFrZData::ZConLog() const {
    return QSqlDatabase::database(connectionName("ZConLog"), false);
}

QSqlDatabase TFrZData::ZConCreate() const {
    return QSqlDatabase::database(connectionName("ZConCreate"), false);
}

void TFrZData::setPrompt(OperatorPrompt* prompt) {
    prompt_ = prompt;
}

// The steps in the order that costs one attachment when everything exists: the
// new ZCon itself is asked whether the year tables exist, and ZConCreate is
// connected only to create what is missing. Should anything fail once ZCon has
// left its old database, ZCon goes back to it, so a failed data-folder switch
// leaves the program working on the old data.
void TFrZData::OpenDatabases(MissingDatabase missing) {
    const QString year =
        QStringLiteral("%1").arg(appClock().now().date().year(), 4, 10, QLatin1Char('0'));
    CurrentDeTable = QStringLiteral("DE") + year;
    CurrentArTable = QStringLiteral("AR") + year;
    BusyScope busy(prompt_ ? *prompt_ : silentPrompt());
    lastCreatedDatabase_ = false;
    lastCreatedTables_.clear();

    if (missing == MissingDatabase::Create)
        PrivateFiles::makeFolder(AppPaths::defaultDataFolder()); // only the default folder is made
    const QString path = AppConfig.VeriTabani + MainDbName;
    CreateConnectionScope createScope(connectionName("ZConCreate"));
    ZConCreate().setDatabaseName(path);
    ensureMainDatabase(path, missing);

    const QString previous = ZCon().isOpen() ? ZCon().databaseName() : QString();
    closeMain();
    try {
        openMain(path);
        ensureYearTables();
        ZConCreate().close();
        if (!mainAutoCommit_)
            beginMainTransaction();
    } catch (const AppError&) {
        returnMainTo(previous);
        throw;
    }
}

void TFrZData::ensureMainDatabase(const QString& path, MissingDatabase missing) {
    const DatabaseLocation location = DatabaseLocation::parse(path);
    const QString user = DatabaseSettings::userName();
    const bool absent = location.isRemote()
                            ? FirebirdClient::probe(path, user, DatabaseSettings::password()) ==
                                  FirebirdClient::Presence::Missing
                            : !QFileInfo::exists(path);
    if (!absent)
        return;
    if (missing == MissingDatabase::Refuse) {
        throw AppError(QStringLiteral("Veritabanı bulunamadı: %1\nBoş bir veritabanı "
                                      "oluşturulmadı; veri klasörünü ayarlardan denetleyiniz.")
                           .arg(path));
    }
    FirebirdClient::createDatabase(path, user, DatabaseSettings::password());
    lastCreatedDatabase_ = true;
    connectCreate();
    SqlScriptRunner::run(ZConCreate(), ScriptTbYarat());
    lastCreatedTables_.append(fixedTables());
}

void TFrZData::connectCreate() {
    QSqlDatabase create = ZConCreate();
    if (!create.isOpen())
        openConnection(create);
}

// The AR table first, then the DE table, each from its template on ZConCreate.
void TFrZData::ensureYearTables() {
    const QStringList found = existingTables(ZCon(), {CurrentArTable, CurrentDeTable});
    const QList<QPair<QString, QString>> yearTables = {
        {CurrentArTable, ArScriptFor(CurrentArTable)},
        {CurrentDeTable, DeScriptFor(CurrentDeTable)},
    };
    for (const auto& [name, script] : yearTables) {
        if (found.contains(name))
            continue;
        connectCreate();
        SqlScriptRunner::run(ZConCreate(), script);
        lastCreatedTables_.append(name);
    }
}

// Without its transaction: OpenDatabases starts it once the year tables are there.
void TFrZData::openMain(const QString& path) {
    QSqlDatabase main = ZCon();
    main.setDatabaseName(path);
    mainInTransaction_ = false;
    openConnection(main);
}

void TFrZData::returnMainTo(const QString& previousPath) {
    try {
        closeMain();
        if (previousPath.isEmpty())
            return;
        openMain(previousPath);
        if (!mainAutoCommit_)
            beginMainTransaction();
    } catch (const AppError&) {
        // the first error is the one the operator needs to read
    }
}

// Closes ZCon and every dataset on it. What the open transaction holds is
// committed first: a disconnect never throws away the operator's work.
void TFrZData::closeMain() {
    Dataset::closeAllOn(connectionName("ZCon"));
    QSqlDatabase main = ZCon();
    if (!main.isOpen())
        return;
    if (mainInTransaction_)
        commitMainTransaction();
    main.close();
}

void TFrZData::beginMainTransaction() {
    QSqlDatabase main = ZCon();
    if (!main.transaction()) {
        throw AppError(QStringLiteral("Veritabanı işlemi başlatılamadı: ") +
                       StorageErrors::serverText(main.lastError()));
    }
    mainInTransaction_ = true;
}

void TFrZData::commitMainTransaction() {
    QSqlDatabase main = ZCon();
    if (!main.commit()) {
        throw AppError(QStringLiteral("Değişiklikler kaydedilemedi: ") +
                       StorageErrors::serverText(main.lastError()));
    }
    mainInTransaction_ = false;
}

void TFrZData::setMainAutoCommit(bool on) {
    mainAutoCommit_ = on;
    QSqlDatabase main = ZCon();
    if (!main.isOpen())
        return;
    if (on && mainInTransaction_)
        commitMainTransaction();
    else if (!on && !mainInTransaction_)
        beginMainTransaction();
}

void TFrZData::commitMain() {
    setMainAutoCommit(true); // commits the open transaction
    setMainAutoCommit(false);
}

void TFrZData::connectLog() {
    Dataset::closeAllOn(connectionName("ZConLog"));
    QSqlDatabase log = ZConLog();
    log.close();
    log.setDatabaseName(AppConfig.VeriTabani + LogDbName);
    openConnection(log);
}

QStringList TFrZData::tableNames(const QString& likePattern) {
    return tablesLike(ZCon(), likePattern);
}
