#include "TenThousandRecordDownload.h"

#include "SimulatedProbe.h"
#include "core/OperatorPrompt.h"
#include "device/ProbeDateTime.h"
#include "operations/PatrolDownload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Guards 1-20 (TIP 1), checkpoints 1-16 (TIP 2), vehicles 1-4 (TIP 4), one in
// a hundred records from an undefined TOM.
constexpr quint32 tomBase = 0xA1B2C300;
constexpr int guards = 20;
constexpr int checkpoints = 16;
constexpr int vehicles = 4;

// The definition of TOM number `index`, tip 0 for the undefined ones.
TenThousandRecordDownload::Definition definitionOfTom(int index) {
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

QByteArray scenario() {
    QJsonArray list;
    for (int i = 0; i < TenThousandRecordDownload::records; ++i) {
        const QDateTime time = TenThousandRecordDownload::recordTime(i);
        list.append(QJsonObject{{"date", time.date().toString(Qt::ISODate)},
                                {"time", time.time().toString(Qt::ISODate)},
                                {"tom", qint64(tomBase + quint32(tomIndex(i)))}});
    }
    return QJsonDocument(QJsonObject{{"records", list},
                                     {"probeNumber", TenThousandRecordDownload::probeNumber}})
        .toJson(QJsonDocument::Compact);
}

QString simulatorProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vardelon-probe-sim");
}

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
            benchFail(QStringLiteral("the download said: ") + text);
    }
    QElapsedTimer clock;
    double busyAtMs = -1;
    double endMs = -1;
};

} // namespace

TenThousandRecordDownload::Definition TenThousandRecordDownload::definitionOf(int record) {
    return definitionOfTom(tomIndex(record));
}

QDateTime TenThousandRecordDownload::recordTime(int record) {
    return QDateTime(QDate(2024, 3, 1), QTime(6, 0)).addSecs(20LL * record);
}

// Six bytes of date and time, then the TOM's value, lowest byte first.
QList<PatrolRecord> TenThousandRecordDownload::patrolRecords() {
    QList<PatrolRecord> list;
    list.reserve(records);
    for (int i = 0; i < records; ++i) {
        QByteArray bytes = ProbeDateTime::fromDateTime(ProbeKind::Usb, recordTime(i)).bytes();
        const quint32 tom = tomBase + quint32(tomIndex(i));
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((tom >> shift) & 0xFF));
        list.append(PatrolRecord(ProbeKind::Usb, bytes));
    }
    return list;
}

TenThousandRecordDownload::Home::Home(const QString& dataFolder) : FreshDatabaseHome(dataFolder) {
    for (int index = 0; index < guards + checkpoints + vehicles; ++index) {
        const TenThousandRecordDownload::Definition definition = definitionOfTom(index);
        define(definition.tip, definition.sicil, tomBase + quint32(index));
    }
    data.commitMain();
}

TenThousandRecordDownload::Times
TenThousandRecordDownload::run(const QStringList& simulatorArguments, const QString& dataFolder) {
    Home home(dataFolder);
    SilentPrompt linkPrompt;
    SimulatedProbe probe(ProbeKind::Usb, linkPrompt, simulatorProgram());
    if (!probe.start(scenario(), simulatorArguments))
        benchFail(probe.error());
    TimingPrompt prompt;
    const PatrolDownloadResult result = PatrolDownload(home.data, prompt).run(probe.link(), true);
    if (result.outcome != PatrolDownloadOutcome::StoredAndCleared || result.records != records)
        benchFail(QStringLiteral("the download did not complete: %1 records").arg(result.records));
    return {prompt.endMs, prompt.endMs - prompt.busyAtMs};
}
