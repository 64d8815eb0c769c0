// The TOM-list teaching over the program's USB link to the simulator paced at
// the probe's USB speed (one report a millisecond, both ways): 1 000 definitions
// taught by TomListTeaching (definitions read and ordered, status, entries, list
// end, log entry) against the wire minimum of the entries, one command exchange
// of 8 ms each (7 reports out, 1 in), and against 1 000 bare WriteTomListEntry
// exchanges on the same link (goal: ratio to the wire minimum < 1.1).
#include "BenchSupport.h"
#include "SimulatedProbe.h"
#include "core/OperatorPrompt.h"
#include "device/ProbeOperations.h"
#include "operations/TomListTeaching.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <vector>

namespace {

constexpr int toms = 1000;
constexpr int rounds = 3;
constexpr double usbReportMs = 1.0;
constexpr int usbReportsPerExchange = 8;
constexpr quint32 tomBase = 0xA1B20000;
// Room for the whole list: the USB probe's list base and a little more than the list.
constexpr int recordAreaStart = 256 + 4 * (toms + 24);

// Any message but the plain success ends the benchmark: its figure would mean nothing.
class TeachingPrompt : public SilentPrompt {
public:
    void message(const QString& text, const QString&, PromptIcon icon) override {
        if (icon != PromptIcon::Information)
            benchFail(QStringLiteral("the teaching said: ") + text);
    }
};

struct TeachingHome : FreshDatabaseHome {
    TeachingHome() {
        for (int i = 0; i < toms; ++i)
            define(2, i + 1, tomBase + quint32(i));
        data.commitMain();
    }
};

double teach(TeachingHome& home, ProbeExchange& link) {
    TeachingPrompt prompt;
    TomListTeachingResult result;
    const double ms = timeMs([&] { result = TomListTeaching(home.data, prompt).run(link); });
    if (!result.complete() || result.written != toms)
        benchFail(QStringLiteral("the teaching did not complete: %1 written").arg(result.written));
    return ms;
}

double bareEntries(ProbeExchange& link) {
    return timeMs([&] {
        for (int i = 0; i < toms; ++i)
            if (WriteTomListEntry(link, i, tomBase + quint32(i)) != 1)
                benchFail(QStringLiteral("entry %1 was not written").arg(i));
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchHome benchHome;
    TeachingHome home;
    SilentPrompt linkPrompt;
    SimulatedProbe probe(ProbeKind::Usb, linkPrompt,
                         QCoreApplication::applicationDirPath() +
                             QStringLiteral("/vardelon-probe-sim"));
    const QByteArray scenario =
        QJsonDocument(QJsonObject{{"ring", QJsonObject{{"start", recordAreaStart}}}})
            .toJson(QJsonDocument::Compact);
    if (!probe.start(scenario, {QStringLiteral("--pace")}))
        benchFail(probe.error());

    std::vector<double> teachings;
    std::vector<double> baselines;
    for (int round = 0; round < rounds; ++round) {
        teachings.push_back(teach(home, probe.link()));
        baselines.push_back(bareEntries(probe.link()));
    }
    const double wireMs = toms * usbReportsPerExchange * usbReportMs;
    const double teachingMs = median(teachings);
    const double baselineMs = median(baselines);
    std::printf("USB teaching of %d TOMs, simulator paced at one report a millisecond, "
                "median of %d rounds\n",
                toms, rounds);
    std::printf("    total %.0f ms\n", teachingMs);
    std::printf("    wire minimum %.0f ms (8 ms an entry): ratio %.3f (goal < 1.1)\n", wireMs,
                teachingMs / wireMs);
    std::printf("    baseline: %d bare WriteTomListEntry exchanges on the same link: %.0f ms, "
                "ratio %.3f\n",
                toms, baselineMs, teachingMs / baselineMs);
    return 0;
}
