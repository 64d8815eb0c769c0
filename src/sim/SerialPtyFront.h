#pragma once

#include "sim/SerialProtocol.h"
#include "sim/SimFront.h"

#include <QByteArray>
#include <QString>

// The serial probe on a pseudo-terminal: the host opens the slave side as its
// serial port. The simulator keeps the slave open itself, in raw mode, so the
// line stays usable between the host's openings (no hang-up, no echo of the
// probe's own answers). With pacing the answers leave at 19200 baud, ten bits a
// byte; without it at once.
class SerialPtyFront : public SimFront {
public:
    static constexpr qint64 ByteTimeNs = 10 * 1000000000LL / 19200;

    SerialPtyFront(SerialProtocol& protocol, bool pace);
    ~SerialPtyFront() override;
    SerialPtyFront(const SerialPtyFront&) = delete;
    SerialPtyFront& operator=(const SerialPtyFront&) = delete;

    // Opens the pseudo-terminal and, when `linkPath` is given, makes it a
    // symbolic link to the slave (an existing link is replaced; any other file
    // is left alone and refused). Raises AppError.
    void open(const QString& linkPath);
    QString slavePath() const { return slavePath_; }

    std::vector<pollfd> pollSet() const override;
    void handle(const std::vector<pollfd>& ready) override;
    qint64 nanosecondsUntilDue() const override;
    bool finished() const override { return false; }

private:
    void readInput();
    void writeOutput();
    void makeLink(const QString& linkPath);

    SerialProtocol& protocol_;
    bool pace_;
    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QString linkPath_;
    QByteArray pending_;
    qint64 nextByteDueNs_ = 0;
};
