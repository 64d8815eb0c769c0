#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class OperatorPrompt;

// The data module: the program's three Firebird connections and its SQL scripts.
//  - ZCon: the main database; every data window's datasets work on it. Auto-commit
//    is off: changes stay in one open transaction until commitMain() (or a bulk
//    writer's commit). It is never closed with work pending: closing commits.
//  - ZConLog: the log database (a working copy of the main one), auto-commit on.
//  - ZConCreate: the main database, auto-commit on, connected only inside
//    OpenDatabases to create the database and the year tables.
// Connection names carry a per-instance number, so tests can hold several modules;
// reach the connections through the accessors.
class TFrZData : public QObject {
    Q_OBJECT
public:
    explicit TFrZData(QObject* parent = nullptr);
    ~TFrZData() override;

    QSqlDatabase ZCon() const;
    QSqlDatabase ZConLog() const;
    QSqlDatabase ZConCreate() const;

    // For the busy cursor; silent when not set (or set to nullptr). Not owned.
    void setPrompt(OperatorPrompt* prompt);

    // Makes sure the main database and the current year's AR and DE tables exist in
    // AppConfig.VeriTabani, then (re)connects ZCon to that database. Throws AppError
    // with the server's message; ZCon then stays on the database it was on.
    //
    // A local path is tested for the file; a location on a server ("host:/path")
    // cannot be, so the database is attached once and created when the server
    // reports the file missing.
    //
    // With MissingDatabase::Refuse a missing main database is an AppError and
    // nothing is made, not even the default data folder: a command that expects
    // the operator's data must not start an empty database in its place. The
    // current year's tables are still made in an existing database.
    enum class MissingDatabase { Create, Refuse };
    void OpenDatabases(MissingDatabase missing = MissingDatabase::Create);
    // Tables the last OpenDatabases created, in creation order; empty when it found
    // everything in place.
    QStringList lastCreatedTables() const { return lastCreatedTables_; }
    bool lastCreatedDatabase() const { return lastCreatedDatabase_; }

    // ZCon's transaction rule. Auto-commit off: a transaction is kept open on ZCon
    // (started again after every commit); on: every statement commits on its own.
    // Switching it on commits the open transaction.
    void setMainAutoCommit(bool on);
    bool mainAutoCommit() const { return mainAutoCommit_; }
    // Switches auto-commit off and commits what ZCon holds (the normal exit does
    // this, and the bulk writers); ZCon stays in a fresh transaction.
    void commitMain();

    // Points ZConLog at AppConfig.VeriTabani + LogDbName and connects it (again),
    // auto-commit on, with the database settings' user and password. Throws
    // AppError with the server's message.
    void connectLog();

    // User tables of ZCon whose names match the LIKE pattern, sorted by name.
    QStringList tableNames(const QString& likePattern);

    // The scripts (run statement by statement by SqlScriptRunner).
    static QString ScriptTbYarat(); // domain and the eight fixed tables (ZConCreate)
    static QString DeYarat();       // template of a DE table, placeholder "_TABLODBBL_"
    static QString ArYarat();       // template of an AR table, placeholder "_TABLODBAL_"
    static QString ListeYarat();    // ZCon
    static QString ListeSil();      // ZCon
    static QString SecSil();        // ZCon
    static QString LogYarat();      // ZConLog
    static QString LogSil();        // ZConLog
    static QString LogKayitYarat(); // ZConLog
    static QString LogKayitSil();   // ZConLog
    // The templates with their placeholder replaced by a table name (every
    // occurrence, also inside the key, generator and trigger names).
    static QString DeScriptFor(const QString& tableName);
    static QString ArScriptFor(const QString& tableName);
    static QString ReplacePlaceholder(const QString& script, const QString& placeholder,
                                      const QString& tableName);

    // A single drop statement run on ZConLog; its text is replaced before each use.
    QString DeSil() const { return deSil_; }
    void setDeSil(const QString& script) { deSil_ = script; }

private:
    void ensureMainDatabase(const QString& path, MissingDatabase missing);
    void ensureYearTables();
    void connectCreate();
    void openMain(const QString& path);
    void returnMainTo(const QString& previousPath);
    void closeMain();
    void beginMainTransaction();
    void commitMainTransaction();
    QString connectionName(const char* role) const;

    int instance_ = 0;
    OperatorPrompt* prompt_ = nullptr;
    bool mainAutoCommit_ = false;
    bool mainInTransaction_ = false;
    bool lastCreatedDatabase_ = false;
    QStringList lastCreatedTables_;
    QString deSil_ = QStringLiteral("DROP TABLE DE2014");
};

// The program's data module; created at start-up, nullptr before.
extern TFrZData* FrZData;
// "DE" and "AR" followed by the year of the last OpenDatabases; empty before.
extern QString CurrentDeTable;
extern QString CurrentArTable;
extern const QString MainDbName; // "Vardelon2_1.gdb"
extern const QString LogDbName;  // "Log2_1.gdb"
