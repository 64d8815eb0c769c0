// A site's database on a Firebird server beside the same work on the embedded
// engine, measured in the same run, the server being a loopback one started as
// the server tests start theirs:
//  download: the storing step of the 10 000-record download
//            (TenThousandRecordDownload: from the clock set to the end), into a
//            fresh database each round;
//  audit:    the tour audit of the year of one tour (TourYearReads: about a
//            million reads): TDMRpTur1 from the tour to the results, on the
//            embedded database and on a copy of it on the server.
// Medians of the rounds, and the ratios server / embedded. No goal: the figures
// are the baseline for sites whose data grows.
#include "BenchSupport.h"
#include "LoopbackFirebirdServer.h"
#include "TenThousandRecordDownload.h"
#include "TourYearReads.h"
#include "reporting/TDMRpTur1.h"
#include "storage/MainDatabaseCopy.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

namespace {

constexpr int rounds = 3;

double auditMs(TFrZData& data) {
    return timeMs([&] {
        TDMRpTur1 module(data);
        const TourAuditPeriod period = TourYearReads::openYear(module);
        module.TurDenetle(TourAuditVariant::Audited, period);
    });
}

void printPair(const char* what, const std::vector<double>& embedded,
               const std::vector<double>& server) {
    const double embeddedMs = median(embedded);
    const double serverMs = median(server);
    std::printf("%s\n", what);
    std::printf("    embedded engine:   %.0f ms (median of %d)\n", embeddedMs, rounds);
    std::printf("    loopback server:   %.0f ms (median of %d)\n", serverMs, rounds);
    std::printf("    server / embedded: ratio %.2f\n", serverMs / embeddedMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    LoopbackFirebirdServer server;
    if (!server.start())
        benchFail(QStringLiteral("no Firebird server: ") + server.problem());
    qputenv("VARDELON_DB_PASSWORD", server.password().toUtf8());

    TourYearReads year;
    const QString yearFolder = server.newDataFolder();
    MainDatabaseCopy copy(year.data);
    if (!copy.copyTo(yearFolder + MainDbName))
        benchFail(copy.errorText());
    TFrZData remote;
    AppConfig.VeriTabani = server.location(yearFolder);
    remote.OpenDatabases(TFrZData::MissingDatabase::Refuse);
    std::vector<double> embeddedAudits;
    std::vector<double> serverAudits;
    for (int round = 0; round < rounds; ++round) {
        embeddedAudits.push_back(auditMs(year.data));
        serverAudits.push_back(auditMs(remote));
    }

    std::vector<double> embeddedStores;
    std::vector<double> serverStores;
    for (int round = 0; round < rounds; ++round) {
        embeddedStores.push_back(TenThousandRecordDownload::run({}).storingMs);
        serverStores.push_back(
            TenThousandRecordDownload::run({}, server.location(server.newDataFolder())).storingMs);
    }

    std::printf("server on 127.0.0.1 port %d\n", server.port());
    printPair("storing step of the 10 000-record USB download", embeddedStores, serverStores);
    printPair("tour audit of the year of one tour", embeddedAudits, serverAudits);
    return 0;
}
