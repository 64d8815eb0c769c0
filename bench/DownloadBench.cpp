// The patrol-record download end to end: the program's USB link over the
// simulator's socket, PatrolDownload with its backup file, rows and marking.
//  (a) 10 000 records from a simulator answering at once: the total, the part
//      spent storing (from the clock set to the end: backup file forced to disk,
//      definitions, rows, directions, commit, log, marking), and that part
//      against the baseline: the same rows inserted with one prepared statement
//      per table in one transaction and committed, on a fresh database of its own
//      (goal: ratio < 1.5);
//  (b) the same download from a simulator paced at the probe's USB speed (one
//      report a millisecond): the total against the wire minimum of 8 ms per
//      record, 7 reports out and 1 in (goal: ratio < 1.1).
#include "BenchSupport.h"
#include "SimulatedProbe.h"
#include "core/AppConfig.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "device/PatrolRecord.h"
#include "operations/PatrolDownload.h"
#include "storage/SqlNames.h"
#include "storage/TFrZData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int records = 10000;
constexpr int rounds = 3;
constexpr double usbReportMs = 1.0;
constexpr int usbReportsPerRecord = 8;
// Guards 1-20 (TIP 1), checkpoints 1-16 (TIP 2), vehicles 1-4 (TIP 4), one in
// a hundred records from an undefined TOM.
constexpr quint32 tomBase = 0xA1B2C300;
constexpr int guards = 20;
constexpr int checkpoints = 16;
constexpr int vehicles = 4;

[[noreturn]] void failBench(const QString& what) {
    std::fprintf(stderr, "%s\n", what.toLocal8Bit().constData());
    std::exit(1);
}

struct Definition {
    int tip;
    int sicil;
};

// The definition of TOM number `index`, tip 0 for the undefined ones.
Definition definitionOf(int index) {
    if (index < guards)
        return {1, index + 1};
    if (index < guards + checkpoints)
        return {2, index - guards + 1};
    if (index < guards + checkpoints + vehicles)
        return {4, index - guards - checkpoints + 1};
    return {0, 0};
}

// Record i touches TOM number tomIndex(i): mostly checkpoints and guards, a
// vehicle now and then, an undefined TOM every hundredth.
int tomIndex(int i) {
    if (i % 100 == 99)
        return guards + checkpoints + vehicles;
    if (i % 50 == 7)
        return guards + checkpoints + (i / 50) % vehicles;
    return i % (guards + checkpoints);
}

QDateTime recordTime(int i) {
    return QDateTime(QDate(2024, 3, 1), QTime(6, 0)).addSecs(20LL * i);
}

QByteArray scenario() {
    QJsonArray list;
    for (int i = 0; i < records; ++i) {
        const QDateTime time = recordTime(i);
        list.append(QJsonObject{{"date", time.date().toString(Qt::ISODate)},
                                {"time", time.time().toString(Qt::ISODate)},
                                {"tom", qint64(tomBase + quint32(tomIndex(i)))}});
    }
    return QJsonDocument(QJsonObject{{"records", list}, {"probeNumber", 7}})
        .toJson(QJsonDocument::Compact);
}

QString simulatorProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vardelon-probe-sim");
}

void execOrFail(QSqlQuery& query) {
    if (!query.exec())
        failBench(query.lastError().text());
}

// A fresh database with the definitions, its own log folder.
struct DownloadHome : FreshDatabaseHome {
    DownloadHome() {
        for (int index = 0; index < guards + checkpoints + vehicles; ++index) {
            const Definition definition = definitionOf(index);
            define(definition.tip, definition.sicil, tomBase + quint32(index));
        }
        data.commitMain();
    }
};

// The operator's side of the download, with the moments the storing begins
// (the busy cursor comes on right after the clock is set) and the run ends.
class TimingPrompt : public SilentPrompt {
public:
    TimingPrompt() { clock.start(); }
    void setBusy(bool busy) override {
        if (busy && busyAtMs < 0)
            busyAtMs = clock.nsecsElapsed() / 1e6;
    }
    void message(const QString& text, const QString&, PromptIcon icon) override {
        endMs = clock.nsecsElapsed() / 1e6;
        if (icon != PromptIcon::Information)
            failBench(QStringLiteral("the download said: ") + text);
    }
    QElapsedTimer clock;
    double busyAtMs = -1;
    double endMs = -1;
};

struct DownloadTimes {
    double totalMs;
    double storingMs;
};

DownloadTimes download(const QStringList& simulatorArguments) {
    DownloadHome home;
    SilentPrompt linkPrompt;
    SimulatedProbe probe(ProbeKind::Usb, linkPrompt, simulatorProgram());
    if (!probe.start(scenario(), simulatorArguments))
        failBench(probe.error());
    TimingPrompt prompt;
    const PatrolDownloadResult result = PatrolDownload(home.data, prompt).run(probe.link(), true);
    if (result.outcome != PatrolDownloadOutcome::StoredAndCleared || result.records != records)
        failBench(QStringLiteral("the download did not complete: %1 records").arg(result.records));
    return {prompt.endMs, prompt.endMs - prompt.busyAtMs};
}

// The same rows as the download writes, by plain prepared inserts.
double baselineInserts() {
    DownloadHome home;
    const QSqlDatabase main = home.data.ZCon();
    return timeMs([&] {
        QSqlQuery patrol(main);
        QSqlQuery vehicle(main);
        patrol.prepare(QStringLiteral("INSERT INTO %1 (KALEMNO, ZAMAN, TIP, SICIL) "
                                      "VALUES (?, ?, ?, ?)")
                           .arg(SqlNames::tableIdentifier(CurrentDeTable)));
        vehicle.prepare(QStringLiteral("INSERT INTO %1 (SICIL, ZAMAN, KALEMNO) VALUES (?, ?, ?)")
                            .arg(SqlNames::tableIdentifier(CurrentArTable)));
        for (int i = 0; i < records; ++i) {
            const Definition definition = definitionOf(tomIndex(i));
            if (definition.tip == 0)
                continue;
            QSqlQuery& insert = definition.tip == 4 ? vehicle : patrol;
            if (definition.tip == 4) {
                insert.bindValue(0, definition.sicil);
                insert.bindValue(1, recordTime(i));
                insert.bindValue(2, 7);
            } else {
                insert.bindValue(0, 7);
                insert.bindValue(1, recordTime(i));
                insert.bindValue(2, definition.tip);
                insert.bindValue(3, definition.sicil);
            }
            execOrFail(insert);
        }
        home.data.commitMain();
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchHome benchHome;

    std::vector<double> totals;
    std::vector<double> storing;
    std::vector<double> baselines;
    for (int round = 0; round < rounds; ++round) {
        const DownloadTimes times = download({});
        totals.push_back(times.totalMs);
        storing.push_back(times.storingMs);
        baselines.push_back(baselineInserts());
    }
    std::printf("(a) USB download of %d records, simulator unpaced, median of %d rounds\n", records,
                rounds);
    std::printf("    total %.0f ms, storing %.0f ms\n", median(totals), median(storing));
    std::printf("    baseline: the same rows by prepared inserts, one transaction: %.0f ms\n",
                median(baselines));
    std::printf("    storing / baseline: ratio %.2f (goal < 1.5)\n",
                median(storing) / median(baselines));

    const DownloadTimes paced = download({QStringLiteral("--pace")});
    const double wireMs = records * usbReportsPerRecord * usbReportMs;
    std::printf("(b) USB download of %d records, simulator paced at one report a millisecond\n",
                records);
    std::printf("    total %.0f ms (storing %.0f ms)\n", paced.totalMs, paced.storingMs);
    std::printf("    wire minimum %.0f ms (8 ms a record): ratio %.3f (goal < 1.1)\n", wireMs,
                paced.totalMs / wireMs);
    return 0;
}
