/*
 * Answers the device operations from three byte arrays instead of hardware. An exchange is
 * recorded first, then checked against the scripted failure, and only then dispatched by its code
 * to a shared bounds-checked read or write on one of the arrays. The result is 1 for success, -2
 * for a refused request, or the scripted value.
 */
#include "FakeProbe.h"

#include "device/ProbeCommand.h"

void PrintTo(const RecordedExchange& exchange, std::ostream* os) {
    *os << std::hex << "{0x" << int(exchange.code) << ", " << std::dec << exchange.address << ", "
        << int(exchange.length) << ", [" << exchange.data.toHex(' ').toStdString() << "]}";
}

void PrintTo(ProbeKind kind, std::ostream* os) {
    *os << (kind == ProbeKind::Serial ? "serial" : "usb");
}

FakeProbe::FakeProbe(ProbeKind kind)
    : controlMemory(256, '\0'), dataMemory(65536, '\0'), clock(6, '\0'), kind_(kind) {}

int FakeProbe::exchange(quint8 code, quint32 address, quint8 length, const QByteArray& data,
                        QByteArray* answer) {
    exchanges.append({code, address, length, data});
    // The current exchange is already in the list: after failFrom(2, ...) the third one makes the
    // size 3 and is the first to fail. Clearing `exchanges` restarts the count.
    if (failFrom_ >= 0 && exchanges.size() > failFrom_)
        return failure_;
    switch (code) {
    case ProbeCommand::ReadEeprom:
        return read(controlMemory, address, length, answer);
    case ProbeCommand::WriteEeprom:
        return write(controlMemory, address, length, data);
    case ProbeCommand::ReadDataMemory:
        return read(dataMemory, address, length, answer);
    case ProbeCommand::WriteDataMemory:
        return write(dataMemory, address, length, data);
    case ProbeCommand::ReadClock:
        return read(clock, address, length, answer);
    case ProbeCommand::SetClock:
        // This command arrives with length 0, so the size of the data serves as the length.
        return write(clock, address, quint8(data.size()), data);
    default:
        return -2;
    }
}

void FakeProbe::putStatus(const ProbeStatus& status) {
    const QByteArray block = status.encode();
    controlMemory.replace(0, block.size(), block);
}

ProbeStatus FakeProbe::status() const {
    return ProbeStatus::decode(kind_, controlMemory.left(kind_ == ProbeKind::Usb ? 93 : 31));
}

bool FakeProbe::inRange(const QByteArray& memory, quint32 address, int length) {
    // Added in 64 bits, so an address near the top of quint32 cannot wrap into the range.
    return qint64(address) + length <= memory.size();
}

int FakeProbe::read(const QByteArray& memory, quint32 address, quint8 length,
                    QByteArray* answer) const {
    if (!inRange(memory, address, length) || answer == nullptr)
        return -2;
    *answer = memory.mid(address, answerSize_ >= 0 ? qMin<int>(answerSize_, length) : length);
    // A cut answer still reports success; callers must check its size.
    return 1;
}

int FakeProbe::write(QByteArray& memory, quint32 address, quint8 length, const QByteArray& data) {
    if (!inRange(memory, address, length) || data.size() != length)
        return -2;
    memory.replace(address, length, data);
    return 1;
}
