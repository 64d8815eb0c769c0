// The status block comes from the probe: whatever it holds, the status read must
// either refuse it or give a ring whose every record address lies inside the
// ring, whose count never exceeds what the ring holds, and whose marking writes
// back a read pointer that leaves nothing unread and is itself plausible. A
// refused status is never written back.
//
// Input: one byte choosing the generation (its lowest bit set: USB), then the
// status block as the probe answers it.
#include "device/ProbeBytes.h"
#include "device/ProbeCommand.h"
#include "device/ProbeMemoryMap.h"
#include "device/ProbeOperations.h"
#include "device/RecordRing.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Answers the status read with the block and keeps what is written.
class BlockProbe : public ProbeExchange {
public:
    BlockProbe(ProbeKind kind, QByteArray block) : kind_(kind), block_(std::move(block)) {}

    ProbeKind kind() const override { return kind_; }

    int exchange(quint8 code, quint32 address, quint8 length, const QByteArray& data,
                 QByteArray* answer) override {
        if (code == ProbeCommand::ReadEeprom && address == 0 && answer) {
            *answer = block_.left(length);
            return 1;
        }
        if (code == ProbeCommand::WriteEeprom) {
            written.append(data);
            writtenAt = address;
            return 1;
        }
        std::abort(); // the status read and its marking are all there is
    }

    QList<QByteArray> written;
    quint32 writtenAt = 0;

private:
    ProbeKind kind_;
    QByteArray block_;
};

// Names the broken property before stopping, so a finding can be read at once.
#define check(condition)                                                                           \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

void checkPlausible(BlockProbe& probe, const ProbeStatus& status) {
    const RecordRing ring(status);
    const quint32 count = ring.unreadCount();
    check(count <= ring.capacity());
    quint32 visited = 0;
    ring.walkUnread([&](quint32 address) {
        check(address >= status.recordAreaStart &&
              quint64(address) + ProbeMemoryMap::PatrolRecordSize <= status.recordAreaEnd);
        ++visited;
        return true;
    });
    check(visited == count);

    check(MarkAllRecordsRead(probe, status) == 1);
    const ProbeMemoryMap& map = ProbeMemoryMap::of(status.kind);
    check(probe.written.size() == 1 && probe.writtenAt == quint32(map.readPointer.offset));
    ProbeStatus marked = status;
    marked.readPointer =
        ProbeBytes::readLittleEndian(probe.written.first(), 0, map.readPointer.width);
    check(marked.problem().isEmpty());
    check(CountUnreadRecords(marked) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const ProbeKind kind = (data[0] & 1) ? ProbeKind::Usb : ProbeKind::Serial;
    BlockProbe probe(kind,
                     QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    const ProbeResult<ProbeStatus> read = ReadProbeStatus(probe);
    // Whatever the pointers, the count stays within the ring: no reader can be
    // sent walking (or reserving) beyond it.
    const RecordRing ring(read.value);
    check(ring.unreadCount() <= ring.capacity());
    if (read.ok())
        checkPlausible(probe, read.value);
    else if (read.code == ProbeStatusImplausible)
        check(MarkAllRecordsRead(probe, read.value) == ProbeStatusImplausible &&
              probe.written.isEmpty());
    else
        check(read.code == -2); // the block came short
    return 0;
}
