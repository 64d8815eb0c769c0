#include "device/SerialAnswerReceiver.h"
#include "device/SerialFrame.h"
#include "device/SerialScrambler.h"
#include "device/SerialSyncHeader.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

TEST(SerialScrambler, DescramblingUndoesScramblingForEveryByte) {
    std::set<int> scrambled;
    for (int b = 0; b < 256; ++b) {
        scrambled.insert(SerialScrambler::scramble(quint8(b)));
        EXPECT_EQ(SerialScrambler::descramble(SerialScrambler::scramble(quint8(b))), b) << b;
    }
    EXPECT_EQ(scrambled.size(), 256u); // no two bytes look alike on the line
}

TEST(SerialFrame, LaysOutCommandAndSumsBytesModulo256) {
    SerialFrame frame;
    frame.bytes.fill(0x77);
    frame.setCommand(0xA4, 0x1234, 2);
    EXPECT_EQ(frame.bytes[0], 0xA4);
    EXPECT_EQ(frame.bytes[1], 0x34); // little-endian
    EXPECT_EQ(frame.bytes[2], 0x12);
    EXPECT_EQ(frame.bytes[3], 2);
    EXPECT_EQ(frame.address(), 0x1234);
    EXPECT_EQ(frame.bytes[20], 0); // the rest is cleared

    ASSERT_TRUE(frame.setData(QByteArray(32, char(0xFF))));
    frame.storeChecksum();
    // 0xA4 + 0x34 + 0x12 + 2 + 32 * 0xFF = 0x20CC
    EXPECT_EQ(frame.bytes[SerialFrame::ChecksumOffset], 0xCC);
}

TEST(SerialFrame, RefusesDataBeyondItsThirtyTwoBytes) {
    SerialFrame frame;
    frame.setCommand(0xA2, 0, 4);
    EXPECT_FALSE(frame.setData(QByteArray(33, 'x')));
    EXPECT_EQ(frame.bytes[SerialFrame::DataOffset], 0);
    EXPECT_EQ(frame.data(40).size(), 32);
}

struct HeaderCase {
    SerialSyncHeader::Window window;
    bool header;
};

TEST(SerialSyncHeader, HoldsOnlyForTheSumRule) {
    const HeaderCase cases[] = {
        {{1, 2, 2, 1, 6}, true},
        {{1, 2, 3, 0, 6}, true},
        {{60, 3, 33, 30, 126}, true},
        {{1, 2, 2, 1, 7}, false},           // h4 is not the total
        {{1, 2, 2, 2, 7}, false},           // the two pairs differ
        {{0, 0, 0, 0, 0}, false},           // h4 must not be 0
        {{100, 100, 100, 100, 144}, false}, // 400 is not 144: sums are not taken mod 256
        {{128, 0, 0, 128, 0}, false},
    };
    for (const HeaderCase& c : cases) {
        EXPECT_EQ(SerialSyncHeader::holds(c.window), c.header)
            << int(c.window[0]) << " " << int(c.window[1]) << " " << int(c.window[2]) << " "
            << int(c.window[3]) << " " << int(c.window[4]);
    }
}

struct ReceiverCase {
    const char* name;
    int length;
    std::vector<quint8> bytes; // descrambled, as they arrive
    SerialAnswerReceiver::State state;
    QByteArray data;   // expected in frame bytes 4.. (first `length` bytes)
    int checksum = -1; // expected in frame byte 36, -1 when untouched
};

TEST(SerialAnswerReceiver, TakesAnswersOutOfTheByteStream) {
    using State = SerialAnswerReceiver::State;
    const ReceiverCase cases[] = {
        {"acknowledgement", 0, {1, 2, 2, 1, 6}, State::Complete, {}},
        {"acknowledgement after garbage", 0, {9, 200, 17, 1, 2, 2, 1, 6}, State::Complete, {}},
        // 7 1 2 2 1 is no header; sliding on, 1 2 2 1 6 is.
        {"header arising inside noise", 0, {7, 1, 2, 2, 1, 6}, State::Complete, {}},
        // Preceded by the empty window's zeros these four would make 0 1 1 0 2.
        {"four bytes are no header", 0, {1, 1, 0, 2}, State::Waiting, {}},
        {"data", 3, {1, 2, 2, 1, 6, 10, 20, 30, 60}, State::Complete, "\x0A\x14\x1E", 60},
        {"data sum wraps", 2, {3, 3, 2, 4, 12, 0xFF, 0x02, 0x01}, State::Complete, "\xFF\x02", 1},
        {"wrong checksum",
         3,
         {1, 2, 2, 1, 6, 10, 20, 30, 61},
         State::ChecksumMismatch,
         "\x0A\x14\x1E",
         61},
        {"body incomplete", 3, {1, 2, 2, 1, 6, 10, 20}, State::Waiting, {}},
        {"no header yet", 3, {5, 5, 5, 5, 5, 5}, State::Waiting, {}},
        {"bytes after the answer are not taken",
         1,
         {1, 2, 2, 1, 6, 9, 9, 77, 78},
         State::Complete,
         "\x09",
         9},
    };
    for (const ReceiverCase& c : cases) {
        SCOPED_TRACE(c.name);
        SerialFrame frame;
        SerialAnswerReceiver receiver(frame, c.length);
        for (quint8 byte : c.bytes)
            receiver.take(byte);
        EXPECT_EQ(receiver.state(), c.state);
        if (!c.data.isEmpty()) {
            EXPECT_EQ(frame.data(c.length), c.data);
        }
        EXPECT_EQ(frame.bytes[SerialFrame::ChecksumOffset], c.checksum < 0 ? 0 : c.checksum);
    }
}

// Answer bytes for a data command of `length` bytes: header, i + 1 for each byte,
// and their sum.
std::vector<quint8> dataAnswer(int length) {
    std::vector<quint8> bytes = {1, 2, 2, 1, 6};
    quint8 sum = 0;
    for (int i = 0; i < length; ++i) {
        bytes.push_back(quint8(i + 1));
        sum = quint8(sum + i + 1);
    }
    bytes.push_back(sum);
    return bytes;
}

TEST(SerialAnswerReceiver, ThirtyTwoBytesFillTheWholeDataArea) {
    SerialFrame frame;
    SerialAnswerReceiver receiver(frame, 32);
    for (quint8 byte : dataAnswer(32))
        receiver.take(byte);
    ASSERT_EQ(receiver.state(), SerialAnswerReceiver::State::Complete);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(frame.bytes[SerialFrame::DataOffset + i], i + 1);
    EXPECT_EQ(frame.bytes[SerialFrame::ChecksumOffset], quint8(32 * 33 / 2));
}

TEST(SerialAnswerReceiver, LongerAnswersStayInsideTheFrame) {
    SerialFrame frame;
    SerialAnswerReceiver receiver(frame, 40);
    for (quint8 byte : dataAnswer(40))
        receiver.take(byte);
    // The bytes past the data area are checked but not stored; the checksum byte
    // still lands in byte 36.
    EXPECT_EQ(receiver.state(), SerialAnswerReceiver::State::Complete);
    EXPECT_EQ(frame.bytes[35], 32);
    EXPECT_EQ(frame.bytes[SerialFrame::ChecksumOffset], quint8(40 * 41 / 2));
}

} // namespace
