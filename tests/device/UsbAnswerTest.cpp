// The pieces of the USB link without a device: the frame and its reports, the
// packet queue, and how queued packets become an answer.
#include "device/ProbeCommand.h"
#include "device/UsbAnswerAssembler.h"
#include "device/UsbFrame.h"
#include "device/UsbPacketQueue.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

using State = UsbAnswerAssembler::State;
using Answer = ProbeCommand::Answer;

// Exactly 16 bytes either way: shorter input is filled with zeros and longer input is cut.
QByteArray packet(const QByteArray& bytes) {
    return bytes.leftJustified(16, '\0', true);
}

// `length` data bytes 1, 2, 3... with their checksum (plus `checksumError`), as packets.
QList<QByteArray> dataAnswer(int length, int checksumError = 0) {
    QByteArray bytes;
    quint8 sum = 0;
    for (int index = 0; index < length; ++index) {
        bytes += char(index + 1);
        sum += quint8(index + 1);
    }
    // The sum wraps at 256. For 93 bytes it is 4371, which leaves 19. A checksumError of 1 makes
    // it wrong without changing the data or the number of packets.
    bytes += char(sum + checksumError);
    QList<QByteArray> packets;
    // The last packet is filled up with zeros: 93 data bytes and the checksum are 94 bytes, so the
    // sixth packet carries 14 of them and two zeros.
    for (qsizetype at = 0; at < bytes.size(); at += 16)
        packets << packet(bytes.mid(at, 16));
    return packets;
}

TEST(UsbFrame, CommandAddressChecksumAndReports) {
    UsbFrame frame;
    // A non-zero fill makes any byte that setCommand() fails to clear show up, both in byte 10 and
    // in the checksum.
    frame.bytes.fill(0xEE);
    frame.setCommand(0xA2, 0x0A0B0C0D, 4);
    ASSERT_TRUE(frame.setData(QByteArray::fromHex("01020304")));
    frame.storeChecksum();
    EXPECT_EQ(frame.bytes[0], 0xA2);
    EXPECT_EQ(frame.bytes[1], 0x0D);
    EXPECT_EQ(frame.bytes[4], 0x0A);
    EXPECT_EQ(frame.bytes[5], 4);
    EXPECT_EQ(frame.bytes[10], 0); // cleared, not left from before
    // The address goes out low byte first. The sum is 162 + 46 + 4 + 10 = 222, taken over the head
    // and the data.
    EXPECT_EQ(frame.bytes[111], quint8(0xA2 + 0x0D + 0x0C + 0x0B + 0x0A + 4 + 1 + 2 + 3 + 4));
    QByteArray joined;
    for (int index = 0; index < UsbFrame::ReportCount; ++index) {
        const QByteArray report = frame.report(index);
        ASSERT_EQ(report.size(), 17);
        // Each report is a zero byte followed by 16 frame bytes. Joined without those zeros, the
        // reports must give the 112 bytes of the frame in order.
        EXPECT_EQ(report[0], '\0');
        joined += report.mid(1);
    }
    EXPECT_EQ(joined, QByteArray(reinterpret_cast<const char*>(frame.bytes.data()), 112));
    // Data starts at byte 6 and the checksum sits in byte 111, which leaves room for 105 bytes. A
    // refused call leaves the earlier data in place.
    EXPECT_FALSE(frame.setData(QByteArray(106, '\1')));
    EXPECT_EQ(frame.bytes[6], 1);
}

TEST(UsbPacketQueue, FirstInFirstOutWithinItsCapacity) {
    UsbPacketQueue queue;
    for (int index = 0; index < UsbPacketQueue::Capacity + 5; ++index)
        queue.append(QByteArray(1, char(index)));
    EXPECT_EQ(queue.size(), UsbPacketQueue::Capacity);
    // When the queue is full the new packets are dropped, not the oldest: 0 and 1 are still at the
    // front after five appends too many.
    EXPECT_EQ(queue.takeFirst()[0], 0);
    EXPECT_EQ(queue.takeFirst()[0], 1);
    queue.clear();
    queue.append(QByteArrayLiteral("ab"));
    const _USBConstPaket shortOne = queue.takeFirst();
    EXPECT_EQ(shortOne[1], 'b');
    // A packet shorter than its 16 bytes reads as zero beyond its end.
    EXPECT_EQ(shortOne[2], 0);
    EXPECT_TRUE(queue.isEmpty());
}

TEST(UsbAnswerAssembler, PacketsForALength) {
    // The checksum counts too, and the result is rounded up to packets of 16 bytes: 15 + 1 fills
    // one packet, 16 + 1 needs a second, 105 + 1 needs seven.
    const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {15, 1}, {16, 2}, {93, 6}, {105, 7}};
    for (auto [length, packets] : cases)
        EXPECT_EQ(UsbAnswerAssembler::packetsFor(length), packets) << length;
}

TEST(UsbAnswerAssembler, JudgesTheQueuedPackets) {
    struct Case {
        const char* name;
        Answer kind;
        int length;
        QList<QByteArray> packets;
        State state;
        int left; // packets still queued afterwards
    };
    // Waiting leaves the queue as it was, while a judged answer empties it; an unknown code is
    // Wrong without touching the queue. The number of packets must match exactly, so one too many
    // also means Waiting. An acknowledgement is one packet whatever the length, compared by its
    // first eight characters. With 106 data bytes the checksum would fall on byte 112, just past
    // the frame.
    const Case cases[] = {
        {"acknowledgement", Answer::Acknowledgement, 0, {packet("Komut OK")}, State::Complete, 0},
        {"acknowledgement with more text",
         Answer::Acknowledgement,
         4,
         {packet("Komut OK!xyz")},
         State::Complete,
         0},
        {"wrong acknowledgement",
         Answer::Acknowledgement,
         0,
         {packet("Komut Ok")},
         State::Wrong,
         0},
        {"acknowledgement and an extra packet",
         Answer::Acknowledgement,
         0,
         {packet("Komut OK"), packet("Komut OK")},
         State::Waiting,
         2},
        {"nothing yet", Answer::Data, 6, {}, State::Waiting, 0},
        {"clock", Answer::Data, 6, dataAnswer(6), State::Complete, 0},
        {"wrong checksum", Answer::Data, 6, dataAnswer(6, 1), State::Wrong, 0},
        {"five of six packets", Answer::Data, 93, dataAnswer(93).mid(0, 5), State::Waiting, 5},
        {"status block", Answer::Data, 93, dataAnswer(93), State::Complete, 0},
        {"seven packets", Answer::Data, 93, dataAnswer(93) + QList{packet("x")}, State::Waiting, 7},
        {"fills the frame", Answer::Data, 105, dataAnswer(105), State::Complete, 0},
        {"checksum beyond the frame", Answer::Data, 106, dataAnswer(106), State::Wrong, 0},
        {"unknown code", Answer::Unknown, 0, {packet("Komut OK")}, State::Wrong, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UsbPacketQueue queue;
        for (const QByteArray& each : c.packets)
            queue.append(each);
        UsbFrame frame;
        frame.setCommand(0xA3, 0x01020304, quint8(c.length));
        EXPECT_EQ(UsbAnswerAssembler::take(queue, c.kind, c.length, frame), c.state);
        EXPECT_EQ(queue.size(), c.left);
        EXPECT_EQ(frame.bytes[1], 0x04); // the frame's head is never written
        if (c.state == State::Complete && c.kind == Answer::Data) {
            for (int index = 0; index < c.length; ++index)
                ASSERT_EQ(frame.bytes[6 + index], index + 1) << index;
        }
    }
}

} // namespace
