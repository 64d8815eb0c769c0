/*
 * Gives storage tests their surroundings: an isolated program state, connections beside the
 * program's own, and runs of the Firebird command-line tools. Queries of both SideConnection and
 * StorageTest pass through the same two helpers, which differ in whether an SQL error is handed
 * back or fails the test. SetUp() replaces process-wide state (an environment variable, the clock,
 * the configuration and the current table names) before it builds the data module, and TearDown()
 * destroys the module before it puts the clock and the variable back.
 */
#include "StorageFixture.h"

#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/AppPaths.h"
#include "storage/FirebirdEnvironment.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Makes connection names unique within the process; Qt would replace an existing connection if a
// name were used again.
int nextSideConnection = 0;

// Binds the values by position and runs the statement. *error is written only on failure, so the
// caller must pass in an empty string to be able to tell success.
QSqlQuery runQuery(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                   QString* error) {
    QSqlQuery query(database);
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        *error = query.lastError().databaseText() + query.lastError().driverText();
    return query;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After an error
// next() finds no row, so the caller gets an empty list.
QVariantList firstColumn(const QSqlDatabase& database, const QString& sql,
                         const QVariantList& values) {
    QString error;
    QSqlQuery query = runQuery(database, sql, values, &error);
    EXPECT_TRUE(error.isEmpty()) << sql.toStdString() << ": " << error.toStdString();
    QVariantList rows;
    while (query.next())
        rows.append(query.value(0));
    return rows;
}

} // namespace

SideConnection::SideConnection(const QString& databasePath, const QString& password)
    : name_(QStringLiteral("side-%1").arg(++nextSideConnection)) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
    database.setDatabaseName(databasePath);
    database.setUserName(QStringLiteral("SYSDBA"));
    database.setPassword(password);
    EXPECT_TRUE(database.open()) << database.lastError().text().toStdString();
}

SideConnection::~SideConnection() {
    // The false keeps Qt from reopening the connection. The handle is a temporary that is gone
    // before removeDatabase(), which requires that no handle to the connection is left; the same
    // goes for copies a test got from database().
    QSqlDatabase::database(name_, false).close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase SideConnection::database() const {
    return QSqlDatabase::database(name_, false);
}

QVariantList SideConnection::column(const QString& sql, const QVariantList& values) const {
    return firstColumn(database(), sql, values);
}

QVariant SideConnection::scalar(const QString& sql, const QVariantList& values) const {
    const QVariantList rows = column(sql, values);
    // No row gives an invalid QVariant instead of a call to first() on an empty list, which is not
    // allowed.
    return rows.isEmpty() ? QVariant() : rows.first();
}

QString SideConnection::exec(const QString& sql, const QVariantList& values) const {
    QString error;
    runQuery(database(), sql, values, &error);
    return error;
}

void StorageTest::SetUp() {
    ASSERT_TRUE(home_.isValid());
    // Kept apart from the value, so that TearDown() can tell a variable that was unset from one
    // that was empty.
    hadHome_ = qEnvironmentVariableIsSet("VARDELON_HOME");
    oldHome_ = qgetenv("VARDELON_HOME");
    qputenv("VARDELON_HOME", home_.path().toUtf8());
    setAppClock(&clock_);
    AppConfig.VeriTabani = AppPaths::defaultDataFolder();
    CurrentDeTable.clear();
    CurrentArTable.clear();
    data_ = std::make_unique<TFrZData>();
}

void StorageTest::TearDown() {
    // Goes first, so the module is destroyed while the test's clock and home folder are still in
    // place. The clock pointer is then cleared before clock_ dies with the fixture.
    data_.reset();
    setAppClock(nullptr);
    if (hadHome_)
        qputenv("VARDELON_HOME", oldHome_);
    else
        qunsetenv("VARDELON_HOME");
}

QString StorageTest::mainDbPath() const {
    // Joined without a separator, so one has to come from the folder or the name itself.
    return AppConfig.VeriTabani + MainDbName;
}

void StorageTest::setYear(int year) {
    clock_.set(QDateTime(QDate(year, 6, 15), QTime(12, 0)));
}

void StorageTest::openDatabases() {
    try {
        data_->OpenDatabases();
    } catch (const AppError& error) {
        // FAIL() returns from this function only; the calling test goes on unless it checks for a
        // fatal failure.
        FAIL() << "OpenDatabases: " << error.message().toStdString();
    }
}

QVariantList StorageTest::mainColumn(const QString& sql, const QVariantList& values) {
    return firstColumn(data_->ZCon(), sql, values);
}

namespace {

// A Firebird tool in the given Firebird setup, output and errors together.
void prepareTool(QProcess& tool, const QString& firebirdRoot) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FIREBIRD"),
                       firebirdRoot.isEmpty() ? FirebirdEnvironment::rootFolder() : firebirdRoot);
    tool.setProcessEnvironment(environment);
    tool.setProcessChannelMode(QProcess::MergedChannels);
}

IsqlResult finish(QProcess& tool) {
    IsqlResult result;
    // On a timeout, or if the tool never started, the result keeps its exit code of -1 and empty
    // output.
    if (!tool.waitForFinished(60000))
        return result;
    result.exitCode = tool.exitCode();
    result.output = QString::fromLocal8Bit(tool.readAll());
    return result;
}

} // namespace

IsqlResult runGfix(const QStringList& arguments, const QString& databasePath) {
    QProcess gfix;
    prepareTool(gfix, QString());
    gfix.start(QStringLiteral("gfix"), QStringList(arguments)
                                           << QStringLiteral("-user") << QStringLiteral("SYSDBA")
                                           << QStringLiteral("-pass") << QStringLiteral("quiltbark")
                                           << databasePath);
    return finish(gfix);
}

IsqlResult runIsql(const QString& databasePath, const QString& sql, const QString& firebirdRoot) {
    QProcess isql;
    prepareTool(isql, firebirdRoot);
    // The UTF8 character set matches the toUtf8() and fromUtf8() conversions of the input and
    // output below.
    isql.start(QStringLiteral("isql-fb"),
               {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                QStringLiteral("-u"), QStringLiteral("SYSDBA"), QStringLiteral("-p"),
                QStringLiteral("quiltbark"), databasePath});
    IsqlResult result;
    if (!isql.waitForStarted(5000))
        return result;
    isql.write(sql.toUtf8());
    // Signals the end of input, at which isql ends; otherwise it would keep waiting for more
    // statements.
    isql.closeWriteChannel();
    isql.waitForFinished(20000);
    result.exitCode = isql.exitCode();
    result.output = QString::fromUtf8(isql.readAll());
    return result;
}

void StorageTest::exec(std::initializer_list<const char*> statements) {
    for (const char* sql : statements) {
        QSqlQuery query(data().ZCon());
        // Stops at the first refused statement and so skips the commit below. As the commit comes
        // after the whole list, a new table and the rows for it belong in separate calls.
        ASSERT_TRUE(query.exec(QString::fromUtf8(sql)))
            << sql << ": " << query.lastError().text().toStdString();
    }
    data().commitMain();
}
