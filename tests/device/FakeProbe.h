#pragma once

#include "device/ProbeExchange.h"
#include "device/ProbeStatus.h"

#include <QByteArray>
#include <QList>

#include <ostream>

// One exchange as a device operation asked for it.
struct RecordedExchange {
    quint8 code;
    quint32 address;
    quint8 length;
    QByteArray data;

    bool operator==(const RecordedExchange&) const = default;
};

void PrintTo(const RecordedExchange& exchange, std::ostream* os);
void PrintTo(ProbeKind kind, std::ostream* os);

// A probe in memory for the device operations: a control memory (status block,
// touched-TOM buffer) of 256 bytes, a data memory of 64 KiB and a clock, answered
// as the probe answers the seven commands. Every exchange is recorded. A read or
// write outside a memory gets no valid answer (-2), as does an unknown code.
class FakeProbe : public ProbeExchange {
public:
    explicit FakeProbe(ProbeKind kind);

    ProbeKind kind() const override { return kind_; }
    int exchange(quint8 code, quint32 address, quint8 length, const QByteArray& data,
                 QByteArray* answer) override;

    // Writes `status` as the status block at control address 0.
    void putStatus(const ProbeStatus& status);
    ProbeStatus status() const;
    // From the exchange numbered `index` (from 0) on, every exchange answers `result`.
    void failFrom(int index, int result) {
        failFrom_ = index;
        failure_ = result;
    }
    // Successful data answers are cut to this many bytes (-1: whole).
    void cutAnswersTo(int size) { answerSize_ = size; }

    QByteArray controlMemory;
    QByteArray dataMemory;
    QByteArray clock;
    QList<RecordedExchange> exchanges;

private:
    static bool inRange(const QByteArray& memory, quint32 address, int length);
    int read(const QByteArray& memory, quint32 address, quint8 length, QByteArray* answer) const;
    static int write(QByteArray& memory, quint32 address, quint8 length, const QByteArray& data);

    ProbeKind kind_;
    int failFrom_ = -1;
    int failure_ = -2;
    int answerSize_ = -1;
};
