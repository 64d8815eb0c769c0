#pragma once

#include "device/ProbeExchange.h"
#include "device/ProbeStatus.h"

#include <QList>
#include <QtGlobal>

#include <functional>

// The probe's record ring: 10-byte records in [start, end) of the data memory,
// written at the write pointer; the read pointer holds the address of the last
// record already taken. Arithmetic wraps at the probe's address width (16 bits
// serial, 32 bits USB).
class RecordRing {
public:
    RecordRing(ProbeKind kind, quint32 start, quint32 end, quint32 readPointer,
               quint32 writePointer);
    explicit RecordRing(const ProbeStatus& status);

    // The address after `address`: address + 10, or the ring's start when that is
    // beyond `limit`. With limit = end it is the probe's step after a pointer, with
    // limit = end - 10 the step from one record to the next while reading.
    quint32 next(quint32 address, qint64 limit) const;

    // Where the first unread record lies: the record after the read pointer, or
    // the start when a whole record would not fit between that address and the
    // end. A read pointer on the last slot thus leads back to the start instead of
    // to an address outside the ring.
    quint32 firstUnreadAddress() const;
    // The record after `address` while reading (limit end - 10).
    quint32 followingRecordAddress(quint32 address) const;

    // How many whole records the ring holds.
    quint32 capacity() const;
    // The records between the read and the write pointer, counting across the end
    // when the ring wrapped. Pointers that do not lie in the ring could give a
    // count larger than the ring; the count never exceeds its capacity.
    quint32 unreadCount() const;
    // Calls `visit` with the address of each unread record in reading order:
    // firstUnreadAddress(), then followingRecordAddress() of each, unreadCount() in
    // all, until `visit` returns false. Nothing is kept per record, so a count taken
    // from a damaged status costs no memory.
    void walkUnread(const std::function<bool(quint32 address)>& visit) const;
    // The addresses walkUnread() visits, as a list.
    QList<quint32> readingOrder() const;
    // The read pointer that marks every record read: write pointer - 10, so that
    // the record after it is the write pointer and the count becomes 0.
    quint32 allReadPointer() const;

private:
    quint32 mask_;
    quint32 start_;
    quint32 end_;
    quint32 readPointer_;
    quint32 writePointer_;
};

// The number of unread records of the probe whose status this is.
quint32 CountUnreadRecords(const ProbeStatus& status);
