#pragma once

#include "sim/SimFront.h"
#include "sim/UsbProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The USB probe behind a SOCK_SEQPACKET Unix socket: a connected host is the
// probe plugged in, each message from it one 17-byte report, each message to it
// the 16 data bytes of one input report; closing the connection is pulling the
// probe out. One host at a time: a second connection is closed at once, since
// the probe is already taken.
//
// When the probe is pulled out as a fault, the socket file goes away too (so
// the host cannot plug it in again) until `replugAfterMs` have passed. With
// `once` the simulator ends when the first connection ends.
//
// With `pace` the link runs at the speed of the probe's USB endpoints: one
// report a millisecond, whichever way it goes, each one taken (or delivered)
// only when its millisecond is over and the next one starting after it. A
// command of seven reports and its one-packet answer then take 8 ms, as on the
// real probe; without pacing everything passes at once.
class UsbSocketFront : public SimFront {
public:
    static constexpr qint64 ReportTimeNs = 1000000;

    UsbSocketFront(UsbProtocol& protocol, const QString& path, bool once, int replugAfterMs,
                   bool pace = false);
    ~UsbSocketFront() override;
    UsbSocketFront(const UsbSocketFront&) = delete;
    UsbSocketFront& operator=(const UsbSocketFront&) = delete;

    // Listens at the path. A socket file left by a simulator that is gone is
    // replaced; one that still answers, and any other file, is refused.
    // Raises AppError.
    void open();

    std::vector<pollfd> pollSet() const override;
    void handle(const std::vector<pollfd>& ready) override;
    qint64 nanosecondsUntilDue() const override;
    bool finished() const override { return finished_; }

private:
    void listenAgain();
    void closeListener();
    void acceptHost();
    void readReports();
    void sendPackets();
    void unplug();
    // Paced: the report on the wire, and what follows once its time is over.
    void readOneReport(bool waited);
    void putOnWire(bool toHost, const QByteArray& bytes, qint64 startNs);
    void advancePacedWire();
    void deliver(const QByteArray& report);
    void dropHost();

    // One report crossing the paced link.
    struct InFlight {
        bool toHost = false;
        QByteArray bytes;
        qint64 dueNs = 0;
    };

    UsbProtocol& protocol_;
    QString path_;
    bool once_;
    int replugAfterMs_;
    int listener_ = -1;
    int host_ = -1;
    QList<QByteArray> outbox_;
    bool unplugAfterSending_ = false;
    qint64 replugDueNs_ = -1;
    bool finished_ = false;
    bool pace_;
    std::optional<InFlight> inFlight_;
    qint64 wireFreeNs_ = 0; // when the report on the wire (or the last one) is through
};
