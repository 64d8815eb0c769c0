/*
 * Checks how raw probe bytes become record kinds, dates, TOM numbers and battery levels, and how
 * dates and TOM numbers convert back. The serial generation stores dates in BCD and the USB
 * generation in plain binary, so one moment has two encodings that must give the same text. No
 * probe is involved: a test builds bytes or values, converts them and compares the result.
 */
#include "core/HexToInt.h"
#include "device/BatteryLevel.h"
#include "device/PatrolRecord.h"
#include "device/ProbeDateTime.h"
#include "device/TomId.h"

#include <gtest/gtest.h>

namespace {

// Takes ints so that values above 0x7F can be listed without a narrowing error; each is cut to one
// byte.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int value : values)
        result.append(char(value));
    return result;
}

// The ten bytes are day, month, year, hour, minute and second, then the TOM number with its lowest
// byte first: 34 AB 12 00 gives 0x0012AB34.
TEST(PatrolRecord, SerialRecordWithBcdDateAndTime) {
    const PatrolRecord record(ProbeKind::Serial,
                              bytes({0x31, 0x12, 0x09, 0x23, 0x59, 0x58, 0x34, 0xAB, 0x12, 0x00}));
    EXPECT_EQ(record.kind(), PatrolRecord::Kind::TomTouched);
    EXPECT_EQ(record.zamanText(), "31.12.2009 23:59:58");
    EXPECT_TRUE(record.hasValidDateTime());
    EXPECT_EQ(record.dateTime().toDateTime(), QDateTime(QDate(2009, 12, 31), QTime(23, 59, 58)));
    EXPECT_EQ(record.tomValue(), 0x0012AB34u);
    EXPECT_EQ(record.tomId(), "00000012AB34");
}

// The top three bits of the month byte carry the kind: 0x32 is kind bits 0x20 with BCD month 12.
// The patterns 0x60, 0x80 and 0xE0 have no interpretation but must still leave date and time
// readable.
TEST(PatrolRecord, KindBitsLeaveTheDateAlone) {
    struct Case {
        int monthByte;
        PatrolRecord::Kind kind;
    };
    const Case cases[] = {
        {0x12, PatrolRecord::Kind::TomTouched},        {0x32, PatrolRecord::Kind::MetalContact},
        {0x52, PatrolRecord::Kind::ManyUndefinedToms}, {0x72, PatrolRecord::Kind::NotInterpreted},
        {0x92, PatrolRecord::Kind::NotInterpreted},    {0xF2, PatrolRecord::Kind::NotInterpreted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthByte);
        const PatrolRecord record(ProbeKind::Serial,
                                  bytes({0x31, c.monthByte, 0x09, 0x23, 0x59, 0x58, 0, 0, 0, 0}));
        EXPECT_EQ(record.kind(), c.kind);
        EXPECT_EQ(record.kindBits(), c.monthByte & 0xE0);
        EXPECT_EQ(record.zamanText(), "31.12.2009 23:59:58");
        EXPECT_TRUE(record.hasValidDateTime());
    }
}

// The flag bits are masked off before the number is used: 0x2C gives month 12 with kind bits 0x20,
// and 0xBA gives second 58.
TEST(PatrolRecord, UsbRecordWithBinaryDateAndTimeGivesTheSameText) {
    // Month 12 with the metal-contact bits, second 58 with bit 7 set.
    const PatrolRecord record(ProbeKind::Usb,
                              bytes({31, 0x20 | 12, 9, 23, 59, 0x80 | 58, 0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(record.kind(), PatrolRecord::Kind::MetalContact);
    EXPECT_EQ(record.zamanText(), "31.12.2009 23:59:58");
    EXPECT_EQ(record.dateTime().second(), 58);
    EXPECT_EQ(record.tomValue(), 0x12345678u);
    EXPECT_EQ(record.raw().size(), PatrolRecord::Size);
}

TEST(ProbeDateTime, ValidityOfTheBytes) {
    struct Case {
        ProbeKind kind;
        QByteArray bytes;
        bool valid;
        const char* text;
    };
    // Text and validity are separate: impossible bytes still print. 29 February exists in 2012 but
    // not in 2013, 0x1A is not BCD, and hour 24, minute 60 and second 60 are out of range. A USB
    // year byte of 100 prints as 20100, because the number simply follows "20".
    const Case cases[] = {
        {ProbeKind::Serial, bytes({0x29, 0x02, 0x12, 0x00, 0x00, 0x00}), true, "29.02.2012"},
        {ProbeKind::Serial, bytes({0x29, 0x02, 0x13, 0x00, 0x00, 0x00}), false, "29.02.2013"},
        {ProbeKind::Serial, bytes({0x1A, 0x02, 0x13, 0x00, 0x00, 0x00}), false, "1A.02.2013"},
        {ProbeKind::Serial, bytes({0x01, 0x01, 0x14, 0x24, 0x00, 0x00}), false, "01.01.2014"},
        {ProbeKind::Serial, bytes({0x01, 0x01, 0x14, 0x12, 0x60, 0x00}), false, "01.01.2014"},
        {ProbeKind::Serial, bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x00}), false, "00.00.2000"},
        {ProbeKind::Usb, bytes({15, 6, 14, 12, 0, 0}), true, "15.06.2014"},
        {ProbeKind::Usb, bytes({31, 4, 14, 12, 0, 0}), false, "31.04.2014"},
        {ProbeKind::Usb, bytes({15, 6, 100, 12, 0, 0}), false, "15.06.20100"},
        {ProbeKind::Usb, bytes({15, 6, 14, 12, 0, 60}), false, "15.06.2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        const ProbeDateTime dateTime(c.kind, c.bytes);
        EXPECT_EQ(dateTime.isValid(), c.valid);
        EXPECT_EQ(dateTime.toDateTime().isValid(), c.valid);
        // The cases name only the date, so the time that follows it in the text is not compared.
        EXPECT_TRUE(dateTime.recordText().startsWith(QLatin1String(c.text)))
            << dateTime.recordText().toStdString();
    }
}

TEST(ProbeDateTime, ClockWindowTexts) {
    // The serial window prints the day with lower-case hexadecimal digits, which
    // only shows for bytes that are not BCD.
    EXPECT_EQ(
        ProbeDateTime(ProbeKind::Serial, bytes({0x31, 0x12, 0x09, 0x23, 0x59, 0x58})).clockText(),
        "31/12/2009 23:59:58");
    EXPECT_EQ(
        ProbeDateTime(ProbeKind::Serial, bytes({0x1A, 0x1B, 0x0C, 0x00, 0x00, 0x00})).clockText(),
        "1a/1B/200C 00:00:00");
    EXPECT_EQ(ProbeDateTime(ProbeKind::Usb, bytes({5, 7, 9, 8, 4, 3})).clockText(),
              "05/07/2009 08:04:03");
}

TEST(ProbeDateTime, ClockBytesFromADateTime) {
    // Single-digit day, month and minute show the padding, and the year shrinks to its last two
    // digits: 0x14 in BCD, 14 in binary. Converting back must restore 2014.
    const QDateTime moment(QDate(2014, 6, 5), QTime(23, 7, 59));
    const ProbeDateTime serial = ProbeDateTime::fromDateTime(ProbeKind::Serial, moment);
    const ProbeDateTime usb = ProbeDateTime::fromDateTime(ProbeKind::Usb, moment);
    EXPECT_EQ(serial.bytes(), bytes({0x05, 0x06, 0x14, 0x23, 0x07, 0x59}));
    EXPECT_EQ(usb.bytes(), bytes({5, 6, 14, 23, 7, 59}));
    EXPECT_EQ(serial.toDateTime(), moment);
    EXPECT_EQ(usb.toDateTime(), moment);
}

// Eight hexadecimal digits are padded to twelve, and HexToInt must accept the padded form and
// lower case. The casts compare as unsigned 32-bit values, which matters for 0xDEADBEEF with its
// top bit set.
TEST(TomId, FormatsAndConvertsBack) {
    EXPECT_EQ(FormatTomId(0x0012AB34), "00000012AB34");
    EXPECT_EQ(FormatTomId(0), "000000000000");
    EXPECT_EQ(FormatTomId(0xFFFFFFFF), "0000FFFFFFFF");
    EXPECT_EQ(quint32(HexToInt(QStringLiteral("00000012ab34"))), 0x0012AB34u);
    EXPECT_EQ(quint32(HexToInt(FormatTomId(0xDEADBEEF))), 0xDEADBEEFu);
}

TEST(BatteryLevel, Scale) {
    // The values in between fit (mV - 3650) / 6 rounded down: 3956 gives 306 / 6 = 51 and 4200
    // gives 550 / 6 = 91. One millivolt more jumps to 100, and from 3650 down the level stays 0.
    const std::pair<int, int> cases[] = {
        {4201, 100}, {4200, 91}, {3956, 51}, {3650, 0}, {3649, 0}, {3600, 0}, {3599, 0}, {0, 0},
    };
    for (const auto& [milliVolts, level] : cases)
        EXPECT_EQ(BatteryLevel(milliVolts), level) << milliVolts;
}

} // namespace
