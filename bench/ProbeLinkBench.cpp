// What the probe links cost beyond the wire, measured against the probe
// simulator with the program's own links and the device operation the download
// repeats most: ReadPatrolRecord.
//  (a) USB link, the simulator answering at once: microseconds per record of
//      program overhead, against the wire minimum of one record on a real probe,
//      8 report intervals (7 reports out, 1 packet in, 1 ms each) (goal: below
//      2 %); and against a bare client of the same socket (the seven reports and
//      the answer by plain blocking system calls, no event loop), measured in the
//      same run on the same records.
//  (b) serial link, the simulator answering at 19200 baud (--pace): time per
//      record against the wire time of the bytes one record exchanges: 45 out,
//      5-byte header + 10 data + 1 checksum in, 61 bytes of 10 bits (goal: ratio
//      <= 1.2). The pseudo-terminal carries the 45 command bytes at once and only
//      the 16 answer bytes are paced, so the time is also set against those and
//      projected onto a cable by adding the command bytes' wire time.
#include "BenchSupport.h"
#include "SimulatedProbe.h"
#include "core/OperatorPrompt.h"
#include "device/FirmwareConstants.h"
#include "device/ProbeCommand.h"
#include "device/ProbeOperations.h"
#include "device/RecordRing.h"
#include "device/UsbFrame.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int usbRecords = 2000;
constexpr int usbRounds = 5;
constexpr int serialRecords = 200;
constexpr double usbReportMs = 1.0;
constexpr int usbReportsPerRecord = 8;
constexpr double serialByteMs = 10.0 * 1000.0 / 19200.0;
constexpr int serialBytesPerRecord = 45 + 5 + 10 + 1;
constexpr int serialAnswerBytes = 5 + 10 + 1;

[[noreturn]] void failBench(const QString& what) {
    std::fprintf(stderr, "%s\n", what.toLocal8Bit().constData());
    std::exit(1);
}

// `count` records a minute apart, TOMs in turn.
QByteArray scenarioWithRecords(int count) {
    const QDateTime first(QDate(2024, 3, 1), QTime(6, 0));
    QJsonArray records;
    for (int i = 0; i < count; ++i) {
        const QDateTime time = first.addSecs(60LL * i);
        records.append(QJsonObject{{"date", time.date().toString(Qt::ISODate)},
                                   {"time", time.time().toString(Qt::ISODate)},
                                   {"tom", qint64(0xA1B2C300u + quint32(i % 40))}});
    }
    return QJsonDocument(QJsonObject{{"records", records}}).toJson(QJsonDocument::Compact);
}

QString simulatorProgram() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/vardelon-probe-sim");
}

QList<quint32> unreadAddresses(ProbeExchange& link) {
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link);
    if (!status.ok())
        failBench(QStringLiteral("status read failed: %1").arg(status.code));
    return RecordRing(status.value).readingOrder();
}

// Milliseconds for reading every record at `addresses` with `read`.
template <typename Read> double timeRecords(const QList<quint32>& addresses, Read read) {
    return timeMs([&] {
        for (quint32 address : addresses) {
            if (!read(address))
                failBench(QStringLiteral("reading the record at %1 failed").arg(address));
        }
    });
}

// The simulator's USB socket reached with plain blocking system calls: what any
// program must do at least to read a record through the bridge.
class BareUsbClient {
public:
    explicit BareUsbClient(const QString& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = path.toLocal8Bit();
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        fd_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            failBench(QStringLiteral("bare client: no simulator at %1").arg(path));
    }
    ~BareUsbClient() { ::close(fd_); }
    BareUsbClient(const BareUsbClient&) = delete;
    BareUsbClient& operator=(const BareUsbClient&) = delete;

    void handshake() {
        send(Firmware::UsbOpen.data());
        const QByteArray challenge = receive();
        quint8 response[16];
        for (int i = 0; i < 16; ++i)
            response[i] = quint8((quint8(challenge.at(i)) + Firmware::UsbA) ^
                                 (quint8(challenge.at(7)) + Firmware::UsbB));
        send(response);
        if (receive().left(8) !=
            QByteArray(reinterpret_cast<const char*>(Firmware::UsbAccept.data()), 8))
            failBench(QStringLiteral("bare client: not accepted"));
    }
    bool readRecord(quint32 address) {
        UsbFrame frame;
        frame.setCommand(ProbeCommand::ReadDataMemory, address, 10);
        frame.storeChecksum();
        for (int index = 0; index < UsbFrame::ReportCount; ++index)
            send(frame.bytes.data() + index * UsbFrame::ReportDataSize);
        return receive().size() == 16;
    }

private:
    void send(const quint8* data16) {
        char report[17] = {0};
        std::memcpy(report + 1, data16, 16);
        if (::send(fd_, report, sizeof report, MSG_NOSIGNAL) != ssize_t(sizeof report))
            failBench(QStringLiteral("bare client: send failed"));
    }
    QByteArray receive() {
        char buffer[64];
        const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        return got > 0 ? QByteArray(buffer, got) : QByteArray();
    }

    int fd_ = -1;
};

void usbBench(OperatorPrompt& prompt) {
    const QByteArray scenario = scenarioWithRecords(usbRecords);
    SimulatedProbe probe(ProbeKind::Usb, prompt, simulatorProgram());
    if (!probe.start(scenario))
        failBench(probe.error());
    SimulatedProbe bareProbe(ProbeKind::Usb, prompt, simulatorProgram());
    if (!bareProbe.launchSimulator(scenario))
        failBench(bareProbe.error());
    BareUsbClient bare(bareProbe.endpoint());
    bare.handshake();

    const QList<quint32> addresses = unreadAddresses(probe.link());
    std::vector<double> linkMs;
    std::vector<double> bareMs;
    for (int round = 0; round < usbRounds; ++round) {
        linkMs.push_back(timeRecords(addresses, [&](quint32 address) {
            return ReadPatrolRecord(probe.link(), address).ok();
        }));
        bareMs.push_back(
            timeRecords(addresses, [&](quint32 address) { return bare.readRecord(address); }));
    }
    const double perRecordUs = median(linkMs) * 1000.0 / double(addresses.size());
    const double barePerRecordUs = median(bareMs) * 1000.0 / double(addresses.size());
    const double wireUs = usbReportsPerRecord * usbReportMs * 1000.0;
    std::printf("(a) USB link, %lld records, median of %d rounds\n",
                static_cast<long long>(addresses.size()), usbRounds);
    std::printf("    ReadPatrolRecord: %.1f us per record\n", perRecordUs);
    std::printf("    wire minimum %.0f us (8 reports of 1 ms): ratio %.2f %% (goal < 2 %%)\n",
                wireUs, 100.0 * perRecordUs / wireUs);
    std::printf("    bare socket client %.1f us per record: ratio %.2f\n", barePerRecordUs,
                perRecordUs / barePerRecordUs);
}

void serialBench(OperatorPrompt& prompt) {
    SimulatedProbe probe(ProbeKind::Serial, prompt, simulatorProgram());
    if (!probe.start(scenarioWithRecords(serialRecords), {QStringLiteral("--pace")}))
        failBench(probe.error());
    // The status read wakes the probe; the records follow without a wake-up.
    const QList<quint32> addresses = unreadAddresses(probe.link());
    const double totalMs = timeRecords(
        addresses, [&](quint32 address) { return ReadPatrolRecord(probe.link(), address).ok(); });
    const double perRecordMs = totalMs / double(addresses.size());
    const double wireMs = serialBytesPerRecord * serialByteMs;
    const double pacedMs = serialAnswerBytes * serialByteMs;
    std::printf("(b) serial link at 19200 baud, %lld records\n",
                static_cast<long long>(addresses.size()));
    std::printf("    ReadPatrolRecord: %.2f ms per record\n", perRecordMs);
    std::printf("    wire time of 61 bytes %.2f ms: ratio %.2f (goal <= 1.2)\n", wireMs,
                perRecordMs / wireMs);
    std::printf("    paced answer of 16 bytes %.2f ms: ratio %.2f\n", pacedMs,
                perRecordMs / pacedMs);
    // On a cable the command's bytes take their wire time too.
    const double cableMs = perRecordMs + (serialBytesPerRecord - serialAnswerBytes) * serialByteMs;
    std::printf("    on a cable (+ 45 command bytes) %.2f ms: ratio %.2f to the 61 bytes\n",
                cableMs, cableMs / wireMs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    SilentPrompt prompt;
    usbBench(prompt);
    serialBench(prompt);
    return 0;
}
