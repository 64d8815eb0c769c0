#pragma once

#include "sim/SimFront.h"
#include "sim/UsbProtocol.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The USB probe behind a SOCK_SEQPACKET Unix socket: a connected host is the
// probe plugged in, each message from it one 17-byte report, each message to it
// the 16 data bytes of one input report; closing the connection is pulling the
// probe out. One host at a time: a second connection is closed at once, since
// the probe is already taken.
//
// When the probe is pulled out as a fault, the socket file goes away too (so
// the host cannot plug it in again) until `replugAfterMs` have passed. With
// `once` the simulator ends when the first connection ends.
class UsbSocketFront : public SimFront {
public:
    UsbSocketFront(UsbProtocol& protocol, const QString& path, bool once, int replugAfterMs);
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
};
