/*
 * Checks the 56-byte file form of a log entry in both directions, and how its 20-byte text field
 * is cut, ended and read back.
 */
#include "logs/OperationLogRecord.h"

#include <gtest/gtest.h>

namespace {

TEST(OperationLogRecord, BytesFollowTheFileLayout) {
    OperationLogRecord entry;
    entry.TARIH = 1.5; // 31.12.1899 12:00
    entry.ISLEM = 9;
    entry.ADET = -2;
    entry.SONUC = 1;
    entry.SAHA1 = 0x01020304;
    entry.SAHA2 = 2;
    entry.setSaatText(QStringLiteral("Şule"));
    const QByteArray bytes = entry.toBytes();
    ASSERT_EQ(bytes.size(), 56);
    // The double 1.5 with its lowest byte first.
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("000000000000f83f"));
    // Seven 32-bit numbers: ADET comes before SONUC, -2 is feffffff, and the last two are zero
    // because nothing set them.
    EXPECT_EQ(bytes.mid(8, 28),
              QByteArray::fromHex("09000000feffffff01000000040302010200000000000000"
                                  "00000000"));
    // Ş takes one byte, DE, where UTF-8 would need two.
    EXPECT_EQ(bytes.mid(36), QByteArray("\xDEule", 4) + QByteArray(16, '\0'));

    const OperationLogRecord back = OperationLogRecord::fromBytes(bytes.constData());
    EXPECT_EQ(back.toBytes(), bytes);
    EXPECT_EQ(back.saatText(), QStringLiteral("Şule"));
}

TEST(OperationLogRecord, SaatKeepsNineteenBytesAndATerminator) {
    OperationLogRecord entry;
    entry.setSaatText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(entry.saatText(), QStringLiteral("ABCDEFGHIJKLMNOPQRS"));
    EXPECT_EQ(entry.SAAT[19], '\0');
    // A file entry may fill all twenty bytes without a terminator.
    QByteArray bytes = entry.toBytes();
    // Reading must stop at the field's end by itself, as no zero byte follows.
    bytes.replace(36, 20, QByteArray(20, 'x'));
    EXPECT_EQ(OperationLogRecord::fromBytes(bytes.constData()).saatText(), QString(20, u'x'));
}

} // namespace
