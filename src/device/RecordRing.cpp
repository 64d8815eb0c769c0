/*
 * Turns the two ring pointers into record addresses and counts. The constructor masks the
 * addresses to the probe's width, firstUnreadAddress() finds where reading starts, unreadCount()
 * measures from there to the write pointer, and walkUnread() combines the two. Walking changes no
 * member, so it can be repeated.
 */
#include "RecordRing.h"

#include "device/ProbeMemoryMap.h"

#include <algorithm>

namespace {

constexpr quint32 RecordSize = ProbeMemoryMap::PatrolRecordSize;

} // namespace

RecordRing::RecordRing(ProbeKind kind, quint32 start, quint32 end, quint32 readPointer,
                       quint32 writePointer)
    : mask_(ProbeMemoryMap::of(kind).addressMask()), start_(start & mask_), end_(end & mask_),
      readPointer_(readPointer & mask_), writePointer_(writePointer & mask_) {}

RecordRing::RecordRing(const ProbeStatus& status)
    : RecordRing(status.kind, status.recordAreaStart, status.recordAreaEnd, status.readPointer,
                 status.writePointer) {}

quint32 RecordRing::next(quint32 address, qint64 limit) const {
    // Added in 64 bits, so an address near the top of the 32-bit range goes beyond the limit
    // instead of wrapping to a small one.
    const qint64 after = qint64(address) + RecordSize;
    return after > limit ? start_ : quint32(after) & mask_;
}

quint32 RecordRing::firstUnreadAddress() const {
    return next(readPointer_, qint64(end_) - RecordSize);
}

quint32 RecordRing::followingRecordAddress(quint32 address) const {
    return next(address, qint64(end_) - RecordSize);
}

quint32 RecordRing::capacity() const {
    return end_ > start_ ? (end_ - start_) / RecordSize : 0;
}

quint32 RecordRing::unreadCount() const {
    const quint32 first = firstUnreadAddress();
    quint32 distance = 0;
    if (writePointer_ > first)
        distance = writePointer_ - first;
    else if (writePointer_ < first)
        distance = (end_ - first + writePointer_ - start_) & mask_;
    return std::min(distance / RecordSize, capacity());
}

void RecordRing::walkUnread(const std::function<bool(quint32 address)>& visit) const {
    const quint32 count = unreadCount();
    quint32 address = firstUnreadAddress();
    for (quint32 i = 0; i < count && visit(address); ++i)
        address = followingRecordAddress(address);
}

QList<quint32> RecordRing::readingOrder() const {
    QList<quint32> addresses;
    walkUnread([&addresses](quint32 address) {
        addresses.append(address);
        return true;
    });
    return addresses;
}

quint32 RecordRing::allReadPointer() const {
    return (writePointer_ - RecordSize) & mask_;
}

quint32 CountUnreadRecords(const ProbeStatus& status) {
    return RecordRing(status).unreadCount();
}
