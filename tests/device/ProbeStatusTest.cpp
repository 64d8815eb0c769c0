/*
 * Checks that ProbeStatus reads and writes the status block of both probe kinds at fixed offsets,
 * and that it tells pointers a probe could hold from those it could not. The decode tests build a
 * block with blockWith() and compare the fields; the encode test goes the other way and decodes
 * its own result again. The plausibility test starts from plausibleStatus(), applies a case's
 * change, sends the status through encode() and decode(), and reads problem(). The serial layout
 * stores its pointers in two bytes and the USB layout in four, so values shared by both kinds have
 * to fit the narrower one.
 */
#include "device/ProbeStatus.h"
#include "device/ProbeMemoryMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A field as the probe stores it: `width` bytes at `offset`, little-endian.
struct StoredField {
    int offset;
    int width;
    // Only the low `width` bytes reach the block, so a value wider than that would not compare
    // equal after decoding.
    quint32 value;
};

// A block of `length` bytes, each its own offset + 0x80 (so bytes that are not
// fields stay recognisable), with the given fields written over it.
QByteArray blockWith(int length, std::initializer_list<StoredField> fields) {
    // A field's offset + width must not exceed `length`, because the block is indexed below
    // without a check.
    QByteArray block(length, '\0');
    // The longest block here has 93 bytes, so the filler ends at 0x80 + 92 = 0xDC without wrapping
    // and no two bytes are alike. A field taken from a wrong offset therefore shows up as a wrong
    // value.
    for (int i = 0; i < length; ++i)
        block[i] = char(0x80 + i);
    for (const StoredField& field : fields) {
        // Low byte first: {1, 3, 0x010203} leaves 03 02 01 at offsets 1 to 3.
        for (int i = 0; i < field.width; ++i)
            block[field.offset + i] = char(field.value >> (8 * i));
    }
    return block;
}

TEST(ProbeStatus, DecodesTheSerialBlock) {
    // Offsets missing from the list, such as 4 to 8, keep their filler. The read pointer 0x122A
    // lies one ten-byte record below the write pointer 0x1234.
    const QByteArray block = blockWith(31, {
                                               {0, 1, 0x27},
                                               {1, 3, 0x010203},
                                               {9, 2, 0x1234},
                                               {11, 2, 0x122A},
                                               {13, 2, 0x8000},
                                               {18, 2, 0x0010},
                                               {20, 2, 0x0400},
                                               {22, 2, 300},
                                               {25, 2, 0xABCD},
                                           });
    const ProbeStatus status = ProbeStatus::decode(ProbeKind::Serial, block);

    EXPECT_EQ(status.kind, ProbeKind::Serial);
    EXPECT_EQ(status.raw, block);
    EXPECT_EQ(status.touchedTomPointer, 0x27);
    EXPECT_EQ(status.counter, 0x010203u);
    // Offset 9 holds the write pointer in this layout but the battery voltage in the USB one, so a
    // decoder that mixed them up would report 0x1234 = 4660 mV here.
    EXPECT_EQ(status.batteryMilliVolts, 0);
    EXPECT_EQ(status.batteryLevel(), 0);
    EXPECT_EQ(status.writePointer, 0x1234u);
    EXPECT_EQ(status.readPointer, 0x122Au);
    EXPECT_EQ(status.recordAreaEnd, 0x8000u);
    EXPECT_EQ(status.tomListEnd, 0x10u);
    EXPECT_EQ(status.recordAreaStart, 0x400u);
    EXPECT_EQ(status.probeNumber, 300);
    EXPECT_EQ(status.serialNumber, 0xABCDu);
}

TEST(ProbeStatus, DecodesTheUsbBlock) {
    // From offset 9 on this layout departs from the serial one. 0x45678 and 0x100000 need more
    // than 16 bits, so a decoder that cut the pointers to two bytes would fail.
    const QByteArray block = blockWith(93, {
                                               {0, 1, 0x61},
                                               {1, 3, 0x010203},
                                               {9, 2, 4200},
                                               {11, 4, 0x45678},
                                               {15, 4, 0x4566E},
                                               {19, 4, 0x100000},
                                               {26, 4, 0x0110},
                                               {30, 4, 0x1000},
                                               {34, 2, 12345},
                                               {37, 4, 0x12345678},
                                           });
    const ProbeStatus status = ProbeStatus::decode(ProbeKind::Usb, block);

    EXPECT_EQ(status.kind, ProbeKind::Usb);
    EXPECT_EQ(status.raw, block);
    EXPECT_EQ(status.touchedTomPointer, 0x61);
    EXPECT_EQ(status.counter, 0x010203u);
    EXPECT_EQ(status.batteryMilliVolts, 4200);
    // 91 is stored nowhere in the block; the level has to be worked out from the 4200 mV.
    EXPECT_EQ(status.batteryLevel(), 91);
    EXPECT_EQ(status.writePointer, 0x45678u);
    EXPECT_EQ(status.readPointer, 0x4566Eu);
    EXPECT_EQ(status.recordAreaEnd, 0x100000u);
    EXPECT_EQ(status.tomListEnd, 0x110u);
    EXPECT_EQ(status.recordAreaStart, 0x1000u);
    EXPECT_EQ(status.probeNumber, 12345);
    EXPECT_EQ(status.serialNumber, 0x12345678u);
}

TEST(ProbeStatus, EncodeWritesTheFieldsAndKeepsTheOtherBytes) {
    for (ProbeKind kind : {ProbeKind::Serial, ProbeKind::Usb}) {
        SCOPED_TRACE(kind == ProbeKind::Serial ? "serial" : "usb");
        const int length = ProbeMemoryMap::of(kind).statusLength;
        // Decoding an all-filler block first gives the status raw bytes for encode() to carry
        // over; the fields set below then replace their share of them.
        ProbeStatus status = ProbeStatus::decode(kind, blockWith(length, {}));
        status.touchedTomPointer = 0x41;
        // Fills all three counter bytes. The pointers and numbers below fit in two bytes, the
        // width the serial layout gives them.
        status.counter = 0xABCDEF;
        // The serial layout has no place for a voltage, so a value other than 0 would be lost and
        // the comparison below would fail.
        status.batteryMilliVolts = kind == ProbeKind::Usb ? 3650 : 0;
        status.writePointer = 0x2000;
        status.readPointer = 0x1FF6;
        status.recordAreaEnd = 0xF000;
        status.tomListEnd = 0x0124;
        status.recordAreaStart = 0x1000;
        status.probeNumber = 65535;
        status.serialNumber = 0xBEEF;

        const QByteArray block = status.encode();
        // Fatal, because at(5) on the next line needs that byte to exist.
        ASSERT_EQ(block.size(), length);
        EXPECT_EQ(quint8(block.at(5)), 0x85); // not a field: kept
        const ProbeStatus back = ProbeStatus::decode(kind, block);
        EXPECT_EQ(back.touchedTomPointer, status.touchedTomPointer);
        EXPECT_EQ(back.counter, status.counter);
        EXPECT_EQ(back.batteryMilliVolts, status.batteryMilliVolts);
        EXPECT_EQ(back.writePointer, status.writePointer);
        EXPECT_EQ(back.readPointer, status.readPointer);
        EXPECT_EQ(back.recordAreaEnd, status.recordAreaEnd);
        EXPECT_EQ(back.tomListEnd, status.tomListEnd);
        EXPECT_EQ(back.recordAreaStart, status.recordAreaStart);
        EXPECT_EQ(back.probeNumber, status.probeNumber);
        EXPECT_EQ(back.serialNumber, status.serialNumber);
    }
}

TEST(ProbeStatus, AShortBlockReadsAsPaddedWithZeros) {
    // The two bytes cover offset 0 and the lowest counter byte; the missing offsets 2 and 3 count
    // as zero, which makes the counter 0x000001. `raw` keeps just what was received, while
    // encode() still gives the full length.
    const ProbeStatus status = ProbeStatus::decode(ProbeKind::Usb, QByteArray("\x5D\x01", 2));
    EXPECT_EQ(status.touchedTomPointer, 0x5D);
    EXPECT_EQ(status.counter, 1u);
    EXPECT_EQ(status.serialNumber, 0u);
    EXPECT_EQ(status.raw.size(), 2);
    EXPECT_EQ(status.encode().size(), 93);
}

// A status as a probe of either generation could hold it: the TOM list of three
// entries from the list base, a ring of 100 records after it, the read pointer
// on the slot before the ring and the write pointer five records in.
ProbeStatus plausibleStatus(ProbeKind kind) {
    const ProbeMemoryMap& map = ProbeMemoryMap::of(kind);
    ProbeStatus status;
    status.kind = kind;
    status.tomListEnd = map.tomListEntryAddress(3);
    // With the serial base at 0 the ring runs from 4000 to 5000, the read pointer is 3990 and the
    // write pointer 4050.
    status.recordAreaStart = map.tomListBase + 4000;
    status.recordAreaEnd = status.recordAreaStart + 1000;
    status.readPointer = status.recordAreaStart - 10;
    status.writePointer = status.recordAreaStart + 50;
    return status;
}

TEST(ProbeStatus, PointersOutsideTheirAreasMakeItImplausible) {
    struct Case {
        const char* name;
        std::function<void(ProbeStatus&, const ProbeMemoryMap&)> change;
        // Looked for inside the message, so the wording around it is free.
        const char* problem; // empty: plausible
    };
    // A read pointer may stand one slot before the ring, a write pointer may not; both are
    // accepted on the last whole slot, end - 10. Several refused cases miss by a single byte: end
    // - 9 leaves nine bytes for a ten-byte record, and start - 11 is one below the slot before the
    // ring.
    const Case cases[] = {
        {"as a probe keeps it", [](ProbeStatus&, const ProbeMemoryMap&) {}, ""},
        {"wrapped ring, read pointer on the last slot",
         [](ProbeStatus& s, const ProbeMemoryMap&) {
             // The slot after the last one is the start, where the write pointer stands, so
             // nothing is unread.
             s.readPointer = s.recordAreaEnd - 10;
             s.writePointer = s.recordAreaStart;
         },
         ""},
        {"write pointer on the last whole slot",
         [](ProbeStatus& s, const ProbeMemoryMap&) { s.writePointer = s.recordAreaEnd - 10; }, ""},
        {"ring from the list base, read pointer on the slot before it",
         [](ProbeStatus& s, const ProbeMemoryMap& m) {
             // An empty list ends where it begins, so the list's end and the ring's start may
             // share one address.
             s.tomListEnd = m.tomListBase;
             s.recordAreaStart = m.tomListBase;
             // Serial: the slot before address 0 is 0xFFF6, as marking all read writes it.
             s.readPointer = (m.tomListBase - 10) & m.addressMask();
             s.writePointer = s.recordAreaStart;
         },
         ""},
        {"nothing taught",
         [](ProbeStatus& s, const ProbeMemoryMap& m) { s.tomListEnd = m.tomListBase; }, ""},
        {"TOM list up to the ring",
         [](ProbeStatus& s, const ProbeMemoryMap&) { s.tomListEnd = s.recordAreaStart; }, ""},
        {"ring up to the end of memory",
         [](ProbeStatus& s, const ProbeMemoryMap& m) {
             // The end has to survive encode(). In two serial bytes an end of 0x10000 would come
             // back as 0, so the mask caps it at 0xFFFF.
             s.recordAreaEnd = qMin(m.dataMemorySize, m.addressMask());
         },
         ""},
        {"ring ends beyond the memory",
         [](ProbeStatus& s, const ProbeMemoryMap& m) {
             // Two bytes cannot hold an end beyond 0xFFFF. The serial case uses 0 instead, which
             // is what 0x10000 would wrap to and lies below the ring's start.
             s.recordAreaEnd = m.kind == ProbeKind::Usb ? 0xFFFFFFFF : 0;
         },
         "kayıt alanı"},
        {"ring starts inside the TOM list's base",
         [](ProbeStatus& s, const ProbeMemoryMap& m) {
             // Taking 10 from a base of 0 would wrap to a high address rather than fall below the
             // list. The nine-byte ring used instead is the same state as in the next case, so for
             // serial one message has to contain both expected phrases.
             if (m.tomListBase == 0) // the serial list starts at 0: take an empty ring instead
                 s.recordAreaEnd = s.recordAreaStart + 9;
             else
                 s.recordAreaStart = m.tomListBase - 10;
         },
         "kayıt alanı"},
        {"ring too small for a record",
         [](ProbeStatus& s, const ProbeMemoryMap&) { s.recordAreaEnd = s.recordAreaStart + 9; },
         "bir kayıt bile almıyor"},
        {"TOM list into the ring",
         [](ProbeStatus& s, const ProbeMemoryMap&) { s.tomListEnd = s.recordAreaStart + 4; },
         "TOM listesinin sonu"},
        {"write pointer below the ring",
         [](ProbeStatus& s, const ProbeMemoryMap&) { s.writePointer = s.recordAreaStart - 10; },
         "yazma göstergesi"},
        {"write pointer where no whole record fits",
         [](ProbeStatus& s, const ProbeMemoryMap&) { s.writePointer = s.recordAreaEnd - 9; },
         "yazma göstergesi"},
        {"read pointer below the slot before the ring",
         [](ProbeStatus& s, const ProbeMemoryMap&) { s.readPointer = s.recordAreaStart - 11; },
         "okuma göstergesi"},
        {"read pointer at the end",
         [](ProbeStatus& s, const ProbeMemoryMap&) { s.readPointer = s.recordAreaEnd; },
         "okuma göstergesi"},
        {"read pointer far beyond",
         [](ProbeStatus& s, const ProbeMemoryMap& m) { s.readPointer = m.addressMask(); },
         "okuma göstergesi"},
    };
    for (ProbeKind kind : {ProbeKind::Serial, ProbeKind::Usb}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (kind == ProbeKind::Usb ? " (USB)" : " (serial)"));
            // Built anew for each case, so that one case's change does not carry over into the
            // next.
            ProbeStatus status = plausibleStatus(kind);
            c.change(status, ProbeMemoryMap::of(kind));
            // Whatever the block claims, the decoded status is judged the same.
            status = ProbeStatus::decode(kind, status.encode());
            // By now the pointers have been cut to the width their block stores, so the verdict is
            // on values a probe could have sent.
            const QString problem = status.problem();
            if (QByteArray(c.problem).isEmpty())
                EXPECT_EQ(problem, QString());
            else
                EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem)))
                    << problem.toStdString();
        }
    }
}

} // namespace
