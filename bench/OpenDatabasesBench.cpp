// Start-up cost of the storage layer.
//  (a) OpenDatabases on an existing database, against a bare embedded attach of
//      the same file plus one listing of its tables (goal: ratio <= 1.5);
//  (b) the first start on an empty folder: database, fixed tables, year tables
//      (goal: < 2 s).
#include "BenchSupport.h"
#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 30;

// The baseline: what any program must do to use the file. Only the attach and
// the listing are timed, as only OpenDatabases itself is on the other side.
double bareAttachAndList(const QString& path) {
    double elapsed = 0;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bare"));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.setPassword(QStringLiteral("quiltbark"));
        elapsed = timeMs([&] {
            if (!db.open()) {
                std::fprintf(stderr, "baseline attach failed\n");
                std::exit(1);
            }
            QSqlQuery list(db);
            list.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                     "WHERE RDB$SYSTEM_FLAG = 0"));
            while (list.next()) {
            }
        });
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchHome benchHome;
    const QTemporaryDir& home = benchHome.folder;

    // (b) first start on an empty folder, a fresh folder each round
    std::vector<double> firstStart;
    for (int i = 0; i < 5; ++i) {
        AppConfig.VeriTabani = home.path() + QStringLiteral("/first%1/").arg(i);
        QDir().mkpath(AppConfig.VeriTabani);
        TFrZData data;
        firstStart.push_back(timeMs([&] { data.OpenDatabases(); }));
    }

    // (a) the existing database of the first round; every round is a program
    // start: a new data module whose ZCon is not connected yet
    AppConfig.VeriTabani = home.path() + QStringLiteral("/first0/");
    const QString path = AppConfig.VeriTabani + MainDbName;
    bareAttachAndList(path); // warm-up
    std::vector<double> open;
    std::vector<double> baseline;
    for (int i = 0; i < rounds; ++i) {
        baseline.push_back(bareAttachAndList(path));
        TFrZData data;
        open.push_back(timeMs([&] { data.OpenDatabases(); }));
    }

    const double openMs = median(open);
    const double baseMs = median(baseline);
    std::printf("OpenDatabases on an existing database: %.2f ms (median of %d)\n", openMs, rounds);
    std::printf("baseline, bare attach + table listing:  %.2f ms (median of %d)\n", baseMs, rounds);
    std::printf("ratio: %.2f (goal <= 1.5)\n", openMs / baseMs);
    std::printf("first start on an empty folder: %.1f ms (median of %zu; goal < 2000 ms)\n",
                median(firstStart), firstStart.size());
    return 0;
}
