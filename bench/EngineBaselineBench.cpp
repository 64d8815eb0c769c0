// The engine's own speed as the baseline: 100 000 rows written and read through
// the Firebird client library (fbclient) directly, one prepared INSERT executed
// per row in one transaction and one prepared SELECT fetched row by row, with
// nothing of Qt in between. Against it, over the same rows:
//  - Qt's driver (QIBASE) doing the same: a prepared QSqlQuery with bound
//    values in one transaction, and the same SELECT read value by value;
//  - the program's bulk steps:
//      download store: PatrolRecordStore::store of 100 000 patrol records into
//        this year's DE table (definitions looked up, earlier rows checked,
//        progress shown, committed);
//      log rebuild: OperationLogTable::rebuild of 1 000 day files of 100
//        entries into LOG (files read, entries parsed, inserted, committed);
//      audit fetch: RecordQueryReader::read of the record query of the rows'
//        period (names joined from TANIMLAR, ordered, converted).
//    The audit fetch is also set against the client library running the same
//    query, which tells the program's part apart from the join and the sort.
// Every write goes to a fresh database (or a fresh LOG); median of the rounds.
#include "BenchSupport.h"
#include "DayLogFiles.h"
#include "EngineFetch.h"
#include "EngineLogInserts.h"
#include "IscConnection.h"
#include "IscStatement.h"
#include "core/AppConfig.h"
#include "core/Clock.h"
#include "core/DayCount.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "device/PatrolRecord.h"
#include "device/ProbeDateTime.h"
#include "logs/LogWorkingCopy.h"
#include "logs/OperationLogTable.h"
#include "operations/PatrolRecordStore.h"
#include "storage/DatabaseSettings.h"
#include "storage/FirebirdTime.h"
#include "storage/RecordQuery.h"
#include "storage/RecordQueryReader.h"
#include "storage/SqlNames.h"
#include "storage/SqlScriptRunner.h"
#include "storage/TFrZData.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Rounds = 3;
constexpr int DayFiles = 1000;
constexpr int EntriesPerDay = Rows / DayFiles;
constexpr short ProbeNumber = 7;
// Guards 1-20 (TIP 1) and checkpoints 1-16 (TIP 2), touched in turn.
constexpr int Guards = 20;
constexpr int Checkpoints = 16;
constexpr quint32 TomBase = 0xA1B2C300;

struct Definition {
    short tip;
    double sicil;
};

Definition definitionOf(int tom) {
    if (tom < Guards)
        return {1, double(tom + 1)};
    return {2, double(tom - Guards + 1)};
}

// Row i: a touch of TOM i mod 36, a minute after the one before, from this
// year's first morning on (the rows land in this year's table, which the
// record query of their period then finds).
QDateTime rowTime(int i) {
    return QDateTime(QDate(appClock().now().date().year(), 1, 1), QTime(6, 0)).addSecs(60LL * i);
}

ISC_TIMESTAMP iscTimestamp(const QDateTime& time) {
    return FirebirdTime::timestamp(DayCountToMsecs(DayCountFromDateTime(time)));
}

// The columns of a DE row the download writes, as the client library takes them.
struct DeRow {
    short kalemNo;
    ISC_TIMESTAMP zaman;
    short tip;
    double sicil;
};

std::vector<DeRow> deRows() {
    std::vector<DeRow> rows;
    rows.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        const Definition definition = definitionOf(i % (Guards + Checkpoints));
        rows.push_back({ProbeNumber, iscTimestamp(rowTime(i)), definition.tip, definition.sicil});
    }
    return rows;
}

QList<PatrolRecord> patrolRecords() {
    QList<PatrolRecord> records;
    records.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        QByteArray bytes = ProbeDateTime::fromDateTime(ProbeKind::Usb, rowTime(i)).bytes();
        const quint32 tom = TomBase + quint32(i % (Guards + Checkpoints));
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((tom >> shift) & 0xFF));
        records.append(PatrolRecord(ProbeKind::Usb, bytes));
    }
    return records;
}

void execOrFail(QSqlQuery& query) {
    if (!query.exec())
        benchFail(query.lastError().text());
}

// A fresh main database with the definitions, the log folder beside it.
struct FreshHome : FreshDatabaseHome {
    FreshHome() {
        for (int tom = 0; tom < Guards + Checkpoints; ++tom) {
            const Definition definition = definitionOf(tom);
            define(definition.tip, definition.sicil, TomBase + quint32(tom));
        }
        data.commitMain();
    }
    QString mainPath() const { return AppConfig.VeriTabani + MainDbName; }
    QString deTable() const { return SqlNames::tableIdentifier(CurrentDeTable); }
};

std::unique_ptr<IscConnection> engineConnection(const QString& path) {
    return std::make_unique<IscConnection>(path, DatabaseSettings::userName(),
                                           DatabaseSettings::password());
}

QByteArray deInsertText(const FreshHome& home) {
    return QStringLiteral("INSERT INTO %1 (KALEMNO, ZAMAN, TIP, SICIL) VALUES (?, ?, ?, ?)")
        .arg(home.deTable())
        .toUtf8();
}

QByteArray deSelectText(const FreshHome& home) {
    return QStringLiteral("SELECT KALEMNO, ZAMAN, KAYITNO, SICIL, TIP, SORGU FROM %1")
        .arg(home.deTable())
        .toUtf8();
}

double engineInsert(FreshHome& home, const std::vector<DeRow>& rows) {
    auto connection = engineConnection(home.mainPath());
    return timeMs([&] {
        connection->begin();
        IscStatement insert(*connection, deInsertText(home).constData());
        DeRow row{};
        insert.bind(0, SQL_SHORT, row.kalemNo);
        insert.bind(1, SQL_TIMESTAMP, row.zaman);
        insert.bind(2, SQL_SHORT, row.tip);
        insert.bind(3, SQL_DOUBLE, row.sicil);
        for (const DeRow& next : rows) {
            row = next;
            insert.execute();
        }
        connection->commit();
    });
}

double qtInsert(FreshHome& home, const std::vector<DeRow>& rows) {
    return timeMs([&] {
        QSqlQuery insert(home.data.ZCon());
        if (!insert.prepare(QString::fromUtf8(deInsertText(home))))
            benchFail(insert.lastError().text());
        for (int i = 0; i < int(rows.size()); ++i) {
            insert.bindValue(0, rows[i].kalemNo);
            insert.bindValue(1, rowTime(i));
            insert.bindValue(2, rows[i].tip);
            insert.bindValue(3, rows[i].sicil);
            execOrFail(insert);
        }
        home.data.commitMain();
    });
}

double downloadStore(FreshHome& home, const QList<PatrolRecord>& records) {
    SilentPrompt silent;
    PatrolStoreResult result;
    const double ms =
        timeMs([&] { result = PatrolRecordStore(home.data, silent).store(records, ProbeNumber); });
    if (result.stored != Rows)
        benchFail(QStringLiteral("the store wrote %1 rows").arg(result.stored));
    return ms;
}

// Every value of every row is looked at, as a reader of the rows would.
struct Fetched {
    double ms = 0;
    int rows = 0;
};

Fetched engineSelect(const QString& path, const QByteArray& sql) {
    const EngineFetch fetched = EngineFetch::run(path, sql);
    return {fetched.ms, fetched.rows};
}

Fetched qtSelect(FreshHome& home) {
    Fetched fetched;
    double sum = 0;
    fetched.ms = timeMs([&] {
        QSqlQuery select(home.data.ZCon());
        select.setForwardOnly(true);
        if (!select.prepare(QString::fromUtf8(deSelectText(home))))
            benchFail(select.lastError().text());
        execOrFail(select);
        while (select.next()) {
            ++fetched.rows;
            sum += select.value(0).toInt() + select.value(2).toInt() + select.value(3).toDouble() +
                   select.value(4).toInt() + select.value(5).toDouble();
            sum += select.value(1).toDateTime().time().second();
        }
    });
    if (sum < 0)
        benchFail(QStringLiteral("impossible sum"));
    return fetched;
}

QString recordQuery(FreshHome& home) {
    SilentPrompt silent;
    const QDate first(appClock().now().date().year(), 1, 1);
    return BuildRecordQuery(home.data, DayCountFromDate(first),
                            DayCountFromDate(first.addYears(1).addDays(-1), QTime(23, 59, 59)), 0,
                            false, silent);
}

Fetched auditFetch(FreshHome& home, const QString& query) {
    Fetched fetched;
    fetched.ms = timeMs(
        [&] { fetched.rows = int(RecordQueryReader::read(home.data.ZCon(), query).size()); });
    return fetched;
}

double engineLogInsert(FreshHome& home, const std::vector<EngineLogInserts::LogRow>& rows) {
    try {
        SqlScriptRunner::run(home.data.ZConLog(), TFrZData::LogSil());
    } catch (...) {
        // there was no LOG yet
    }
    SqlScriptRunner::run(home.data.ZConLog(), TFrZData::LogYarat());
    return EngineLogInserts::intoLog(AppConfig.VeriTabani + LogDbName, rows);
}

double logRebuild(FreshHome& home) {
    OperationLogTable::Result result;
    const double ms =
        timeMs([&] { result = OperationLogTable(home.data.ZConLog()).rebuild(LogFolder); });
    if (result.rows != Rows)
        benchFail(QStringLiteral("the rebuild stored %1 rows").arg(result.rows));
    return ms;
}

struct Figures {
    std::vector<double> engineInsert, qtInsert, store;
    std::vector<double> engineSelect, qtSelect, engineQuery, auditFetch;
    std::vector<double> engineLogInsert, logRebuild;
};

void round(Figures& figures, const std::vector<DeRow>& rows, const QList<PatrolRecord>& records) {
    {
        FreshHome home;
        figures.engineInsert.push_back(engineInsert(home, rows));
        const Fetched engine = engineSelect(home.mainPath(), deSelectText(home));
        home.data.commitMain(); // a new snapshot for ZCon, which the inserted rows are in
        const Fetched qt = qtSelect(home);
        if (engine.rows != Rows || qt.rows != Rows)
            benchFail(QStringLiteral("read %1 and %2 rows").arg(engine.rows).arg(qt.rows));
        figures.engineSelect.push_back(engine.ms);
        figures.qtSelect.push_back(qt.ms);
    }
    {
        FreshHome home;
        figures.qtInsert.push_back(qtInsert(home, rows));
    }
    FreshHome home;
    figures.store.push_back(downloadStore(home, records));
    const QString query = recordQuery(home);
    const Fetched engine =
        engineSelect(home.mainPath(), RecordQueryReader::orderedText(query).toUtf8());
    const Fetched audit = auditFetch(home, query);
    if (engine.rows != Rows || audit.rows != Rows)
        benchFail(QStringLiteral("the record query read %1 and %2 rows")
                      .arg(engine.rows)
                      .arg(audit.rows));
    figures.engineQuery.push_back(engine.ms);
    figures.auditFetch.push_back(audit.ms);

    DayLogFiles::write(LogFolder, QDate(2004, 1, 1), DayFiles, EntriesPerDay);
    if (!LogWorkingCopy::refresh(home.data))
        benchFail(QStringLiteral("no log working copy"));
    const std::vector<EngineLogInserts::LogRow> log =
        EngineLogInserts::logRows(DayLogFiles::rows(LogFolder));
    if (int(log.size()) != Rows)
        benchFail(QStringLiteral("the day files hold %1 entries").arg(log.size()));
    figures.engineLogInsert.push_back(engineLogInsert(home, log));
    figures.logRebuild.push_back(logRebuild(home));
}

void line(const char* what, double ms) {
    std::printf("  %-58s %7.0f ms  %5.1f us a row\n", what, ms, ms * 1000 / Rows);
}

void line(const char* what, double ms, double baselineMs) {
    std::printf("  %-58s %7.0f ms  %5.1f us a row  ratio %.2f\n", what, ms, ms * 1000 / Rows,
                ms / baselineMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchHome benchHome;
    const std::vector<DeRow> rows = deRows();
    const QList<PatrolRecord> records = patrolRecords();

    Figures f;
    for (int r = 0; r < Rounds; ++r) {
        std::printf("round %d of %d...\n", r + 1, Rounds);
        std::fflush(stdout);
        round(f, rows, records);
    }

    std::printf("%d rows, median of %d rounds; baseline: the Firebird client library (fbclient) "
                "directly\n",
                Rows, Rounds);
    std::printf("writing patrol rows into this year's DE table, one transaction:\n");
    const double engineInsertMs = median(f.engineInsert);
    line("client library, prepared INSERT executed per row", engineInsertMs);
    line("Qt's driver, prepared QSqlQuery with bound values", median(f.qtInsert), engineInsertMs);
    line("download store (PatrolRecordStore::store)", median(f.store), engineInsertMs);
    std::printf("reading them back:\n");
    const double engineSelectMs = median(f.engineSelect);
    line("client library, prepared SELECT fetched row by row", engineSelectMs);
    line("Qt's driver, the same SELECT, every value read", median(f.qtSelect), engineSelectMs);
    line("audit fetch (RecordQueryReader::read of the record query)", median(f.auditFetch),
         engineSelectMs);
    const double engineQueryMs = median(f.engineQuery);
    line("client library, the record query itself (join, order)", engineQueryMs, engineSelectMs);
    std::printf("  audit fetch / the client library on its own query: ratio %.2f\n",
                median(f.auditFetch) / engineQueryMs);
    std::printf("writing the operation log's rows into LOG, one transaction:\n");
    const double engineLogMs = median(f.engineLogInsert);
    line("client library, prepared INSERT executed per row", engineLogMs);
    line("log rebuild (OperationLogTable::rebuild, 1 000 day files)", median(f.logRebuild),
         engineLogMs);
    return 0;
}
