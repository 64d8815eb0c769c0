/*
 * Tests how RecordRing walks a ring of ten-byte records. The read pointer stands on the record
 * read last and the write pointer on the next free slot, so reading starts at read + 10 and stops
 * before write. The tests follow that walk through the wrap at the ring's end, then check the
 * pointer that marks all records read and pointers that do not belong to the ring.
 */
#include "device/RecordRing.h"

#include <gtest/gtest.h>

namespace {

struct RingCase {
    const char* name;
    ProbeKind kind;
    quint32 start;
    quint32 end;
    quint32 readPointer;
    quint32 writePointer;
    // Its size is also the expected unread count.
    QList<quint32> order;
};

TEST(RecordRing, CountAndReadingOrder) {
    // In the wrapped ring 1070 is followed by 1080 and 1090; a record at 1100 has no room, so 1000
    // and 1010 come next. With the end at 1095 the slot at 1090 is left out too, since its record
    // would run to 1100. For a serial ring at address 0, 0xFFF6 + 10 is 0 again in 16 bits.
    const RingCase cases[] = {
        {"empty after clearing at the start", ProbeKind::Serial, 1000, 1100, 990, 1000, {}},
        {"write pointer right after the read pointer",
         ProbeKind::Serial,
         1000,
         1100,
         1000,
         1010,
         {}},
        {"plain run", ProbeKind::Serial, 1000, 1100, 1000, 1040, {1010, 1020, 1030}},
        {"wrapped ring", ProbeKind::Serial, 1000, 1100, 1070, 1020, {1080, 1090, 1000, 1010}},
        {"first unread on the last slot", ProbeKind::Serial, 1000, 1100, 1080, 1010, {1090, 1000}},
        {"read pointer + 10 beyond the end",
         ProbeKind::Serial,
         1000,
         1095,
         1090,
         1030,
         {1000, 1010, 1020}},
        {"read pointer on the last whole slot",
         ProbeKind::Serial,
         1000,
         1100,
         1090,
         1020,
         {1000, 1010}},
        {"last slot unusable when the end is not a whole record away",
         ProbeKind::Serial,
         1000,
         1095,
         1070,
         1010,
         {1080, 1000}},
        {"serial ring at address 0, read pointer wrapped below it",
         ProbeKind::Serial,
         0,
         500,
         0xFFF6,
         20,
         {0, 10}},
        {"USB addresses beyond 16 bits, wrapped",
         ProbeKind::Usb,
         0x10000,
         0x20000,
         0x1FFDC,
         0x10014,
         {0x1FFE6, 0x1FFF0, 0x10000, 0x1000A}},
        {"USB ring at address 0, read pointer wrapped below it",
         ProbeKind::Usb,
         0,
         500,
         0xFFFFFFF6,
         10,
         {0}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordRing ring(c.kind, c.start, c.end, c.readPointer, c.writePointer);
        EXPECT_EQ(ring.unreadCount(), quint32(c.order.size()));
        EXPECT_EQ(ring.readingOrder(), c.order);
    }
}

TEST(RecordRing, NextStepsByLimit) {
    const RecordRing ring(ProbeKind::Serial, 1000, 1100, 0, 0);
    // The limit itself is still allowed: 1090 + 10 = 1100 passes with limit 1100, while 1091 + 10
    // = 1101 returns to the start.
    EXPECT_EQ(ring.next(1080, 1100), 1090u);
    EXPECT_EQ(ring.next(1090, 1100), 1100u);
    EXPECT_EQ(ring.next(1091, 1100), 1000u);
    EXPECT_EQ(ring.next(1080, 1090), 1090u);
    EXPECT_EQ(ring.next(1090, 1090), 1000u);
    // No record fits at 1100, so the result is that of next() with the last whole slot, 1090, as
    // limit.
    EXPECT_EQ(ring.followingRecordAddress(1090), 1000u);
}

TEST(RecordRing, MarkingAllReadLeavesNothingUnread) {
    for (ProbeKind kind : {ProbeKind::Serial, ProbeKind::Usb}) {
        // At 0 the pointer one slot back falls below the first address and has to wrap at the
        // probe's own address width.
        for (quint32 write : {0u, 10u, 490u}) {
            SCOPED_TRACE(write);
            const RecordRing before(kind, 0, 500, 200, write);
            const RecordRing after(kind, 0, 500, before.allReadPointer(), write);
            EXPECT_EQ(after.unreadCount(), 0u);
            EXPECT_EQ(after.firstUnreadAddress(), write);
        }
    }
    EXPECT_EQ(RecordRing(ProbeKind::Serial, 0, 500, 0, 0).allReadPointer(), 0xFFF6u);
    EXPECT_EQ(RecordRing(ProbeKind::Usb, 0, 500, 0, 0).allReadPointer(), 0xFFFFFFF6u);
}

TEST(RecordRing, PointersOutsideTheRingNeverCountMoreThanItHolds) {
    struct Case {
        quint32 start, end, read, write;
    };
    const Case cases[] = {
        {1000, 1100, 1000, 500},  // write pointer below the ring
        {1000, 1100, 1000, 9000}, // write pointer beyond it
        {1100, 1000, 1100, 1050}, // end before start
    };
    for (ProbeKind kind : {ProbeKind::Serial, ProbeKind::Usb}) {
        for (const Case& c : cases) {
            const RecordRing ring(kind, c.start, c.end, c.read, c.write);
            // A walk that ended only on meeting the write pointer would never reach 500 or 9000,
            // so the capacity has to bound it.
            EXPECT_LE(ring.unreadCount(), ring.capacity()) << c.write;
            EXPECT_EQ(ring.readingOrder().size(), qsizetype(ring.unreadCount()));
        }
    }
}

TEST(RecordRing, CountUnreadRecordsOfAStatus) {
    ProbeStatus status;
    status.kind = ProbeKind::Usb;
    status.recordAreaStart = 0x1000;
    status.recordAreaEnd = 0x2000;
    status.readPointer = 0x1000;
    // The write pointer is 42 slots in, but the first of them is the one already read, which
    // leaves 41.
    status.writePointer = 0x1000 + 10 * 42;
    EXPECT_EQ(CountUnreadRecords(status), 41u);
}

} // namespace
