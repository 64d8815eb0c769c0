#pragma once

#include <initializer_list>

#include "core/Clock.h"
#include "storage/TFrZData.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QVariant& value, std::ostream* out) {
    *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}

// A connection of the test's own to a database file, beside the program's: what
// it reads is what another client would see. Every statement commits on its own.
// The password matters only on a server.
class SideConnection {
public:
    explicit SideConnection(const QString& databasePath,
                            const QString& password = QStringLiteral("quiltbark"));
    ~SideConnection();
    SideConnection(const SideConnection&) = delete;
    SideConnection& operator=(const SideConnection&) = delete;

    QSqlDatabase database() const;
    // The first column of every row; fails the test on an SQL error.
    QVariantList column(const QString& sql, const QVariantList& values = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // Runs a statement; the server's message on failure, empty on success.
    QString exec(const QString& sql, const QVariantList& values = {}) const;

private:
    QString name_;
};

// Each test gets a fresh home folder (VARDELON_HOME), a fixed clock on 15 June 2014
// and its own data module; the data folder is the default one, not yet created.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TFrZData& data() { return *data_; }
    QString home() const { return home_.path() + QLatin1Char('/'); }
    QString mainDbPath() const;
    void setYear(int year);
    // Runs OpenDatabases and fails the test when it throws.
    void openDatabases();
    // A query on ZCon (inside its transaction); fails the test on an SQL error.
    QVariantList mainColumn(const QString& sql, const QVariantList& values = {});
    // Runs each statement on ZCon and commits; fails the test on an SQL error.
    void exec(std::initializer_list<const char*> statements);

    std::unique_ptr<TFrZData> data_;

private:
    QTemporaryDir home_;
    QByteArray oldHome_;
    bool hadHome_ = false;
    FixedClock clock_{QDateTime(QDate(2014, 6, 15), QTime(12, 0))};
};

// Runs isql-fb on `databasePath` with `sql` as its input, in the same shared
// Firebird setup as this process (FIREBIRD = FirebirdEnvironment::rootFolder())
// unless `firebirdRoot` names another. Output and errors together.
struct IsqlResult {
    int exitCode = -1;
    QString output;
};
IsqlResult runIsql(const QString& databasePath, const QString& sql,
                   const QString& firebirdRoot = QString());
// Runs gfix (SYSDBA) with `arguments` and then `databasePath`, in the same
// shared Firebird setup as this process. Output and errors together.
IsqlResult runGfix(const QStringList& arguments, const QString& databasePath);
