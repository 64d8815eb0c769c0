/*
 * Feeds hand-made slot bytes to the backup reader and checks the records and problems that come
 * back. A serial slot has 15 bytes with its date in decimal digits, a USB slot has 10 with its
 * date in plain binary, and both end the record with the id, lowest byte first. Small builders
 * turn hex text into slots and slots into whole files, which the tests then cut, damage or save to
 * disk. The reader is told no kind, so the tests also check the kind it finds. A slot that cannot
 * be read must leave a problem behind and never vanish silently.
 */
#include "logs/BackupFileReader.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// Has to stay outside the unnamed namespace: googletest finds it by argument lookup in the global
// namespace, where QString lives. Without it a failed comparison would not show the text in
// readable form.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A serial slot: the record's bytes as given, then the five zero bytes.
QByteArray serialSlot(const QByteArray& recordHex) {
    // Twenty hex digits give 10 bytes, and the zeros bring the slot to 15.
    return QByteArray::fromHex(recordHex) + QByteArray(5, '\0');
}

// The numbers are binary here: 19 0C 18 0E 1E 05 is 25.12.24 14:30:05, where the serial form
// writes 25 12 24 14 30 05.
QByteArray usbSlot(const QByteArray& recordHex) {
    return QByteArray::fromHex(recordHex);
}

// One slot and what must come of it, either a record with both texts or a problem.
struct SlotCase {
    const char* name;
    QByteArray bytes;
    const char* saat; // nullptr: the slot is skipped
    // Twelve digits although the slot holds four id bytes: D4C3B2A1 is turned round to A1B2C3D4
    // and padded with zeros in front.
    const char* tomId;
};

TEST(BackupFileReader, DecodesSingleSlots) {
    // The flag bits go before the range checks. Serial month 32 loses its upper bits and becomes
    // 12, USB month 4C becomes 0C, and second 85 without its top bit is 05. Serial times above 89
    // turn into 00 and are accepted, while hour 24 and minute 60 are refused. In the USB rows 64
    // is year 100 and 3C is second 60, both just past their range.
    const SlotCase cases[] = {
        {"serial example", serialSlot("251224143005D4C3B2A1"), "25.12.2024 14:30:05",
         "0000A1B2C3D4"},
        {"kind bits of the month dropped", serialSlot("253224143005D4C3B2A1"),
         "25.12.2024 14:30:05", "0000A1B2C3D4"},
        {"second above 89 is 00", serialSlot("251224143095D4C3B2A1"), "25.12.2024 14:30:00",
         "0000A1B2C3D4"},
        {"minute and hour above 89 are 00", serialSlot("0101249A9F0001000000"),
         "01.01.2024 00:00:00", "000000000001"},
        {"halt flag of the second removed", serialSlot("010124235985FFFFFFFF"),
         "01.01.2024 23:59:05", "0000FFFFFFFF"},
        {"usb example", usbSlot("190C180E1E05D4C3B2A1"), "25.12.2024 14:30:05", "0000A1B2C3D4"},
        {"usb kind bits and halt flag",
         usbSlot("1D4C00000085"
                 "1E000000"),
         "29.12.2000 00:00:05", "00000000001E"},
        {"serial hex digit in a date byte", serialSlot("2A1224143005D4C3B2A1"), nullptr, nullptr},
        {"serial month 13", serialSlot("011324100000D4C3B2A1"), nullptr, nullptr},
        {"serial month 0", serialSlot("010024100000D4C3B2A1"), nullptr, nullptr},
        {"serial 31 February", serialSlot("310224100000D4C3B2A1"), nullptr, nullptr},
        {"serial 29 February of a leap year", serialSlot("290224100000D4C3B2A1"),
         "29.02.2024 10:00:00", "0000A1B2C3D4"},
        {"serial 29 February of a common year", serialSlot("290223100000D4C3B2A1"), nullptr,
         nullptr},
        {"serial hour 24", serialSlot("010124240000D4C3B2A1"), nullptr, nullptr},
        {"serial minute 60", serialSlot("010124106000D4C3B2A1"), nullptr, nullptr},
        {"usb day 0", usbSlot("000C180E1E05D4C3B2A1"), nullptr, nullptr},
        {"usb year 100", usbSlot("010164000000D4C3B2A1"), nullptr, nullptr},
        {"usb second 60", usbSlot("01011800003CD4C3B2A1"), nullptr, nullptr},
    };
    for (const SlotCase& c : cases) {
        // Adds the row's name to a failure, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        const BackupFileContent content =
            BackupFileReader::read(c.bytes, QStringLiteral("K_1.Vlg"));
        if (!c.saat) {
            EXPECT_TRUE(content.records.isEmpty());
            // Fatal on purpose: the next lines index the first problem, which an empty list does
            // not have.
            ASSERT_EQ(content.problems.size(), 1);
            EXPECT_EQ(content.problems[0].fileName, QStringLiteral("K_1.Vlg"));
            // Slots are counted from one.
            EXPECT_EQ(content.problems[0].slot, 1);
            EXPECT_TRUE(
                content.problems[0].reason.startsWith(QStringLiteral("geçersiz tarih/saat")))
                << content.problems[0].reason.toStdString();
            // The checks below would read a record that is not there and compare with null texts.
            continue;
        }
        EXPECT_TRUE(content.problems.isEmpty());
        ASSERT_EQ(content.records.size(), 1);
        EXPECT_EQ(content.records[0].saat, QString::fromLatin1(c.saat));
        EXPECT_EQ(content.records[0].tomId, QString::fromLatin1(c.tomId));
    }
}

// Three records of each kind, and the same files cut short by a few bytes.
struct KindCase {
    const char* name;
    QByteArray bytes;
    // The kind the reader must find by itself.
    BackupSlotKind kind;
    // Whole slots only; a cut-off rest is not counted.
    int records;
    // True when bytes are left over after the last whole slot.
    bool trailing;
};

// The second counts up with the slot, so slot index 3 reads 10:00:03. The remainder by 10 keeps it
// to one digit; a second digit would shift all bytes after it.
QByteArray serialFile(int slotCount) {
    QByteArray bytes;
    for (int i = 0; i < slotCount; ++i)
        bytes += serialSlot("01062410000" + QByteArray::number(i % 10) + "D4C3B2A1");
    return bytes;
}

// These slots are all alike: 01 06 18 0A 00 00 is 01.06.2024 10:00:00.
QByteArray usbFile(int slotCount) {
    QByteArray bytes;
    for (int i = 0; i < slotCount; ++i)
        bytes += usbSlot("0106180A0000D4C3B2A1");
    return bytes;
}

TEST(BackupFileReader, RecognisesTheSlotKindFromTheBytes) {
    // Lengths of 30 and 60 bytes divide by both 15 and 10, so the length alone cannot settle the
    // kind. Cut to 37 bytes, a serial file keeps 2 slots and 7 bytes, a USB file 3 slots and 7
    // bytes. An empty file counts as USB and is no problem.
    const KindCase cases[] = {
        {"serial, 2 slotCount = 30 bytes", serialFile(2), BackupSlotKind::Serial, 2, false},
        {"usb, 3 slotCount = 30 bytes", usbFile(3), BackupSlotKind::Usb, 3, false},
        {"serial, 4 slotCount = 60 bytes", serialFile(4), BackupSlotKind::Serial, 4, false},
        {"usb, 6 slotCount = 60 bytes", usbFile(6), BackupSlotKind::Usb, 6, false},
        {"serial, 1 slot", serialFile(1), BackupSlotKind::Serial, 1, false},
        {"usb, 1 slot", usbFile(1), BackupSlotKind::Usb, 1, false},
        {"usb, 2 slotCount = 20 bytes", usbFile(2), BackupSlotKind::Usb, 2, false},
        {"serial cut to 37 bytes", serialFile(3).left(37), BackupSlotKind::Serial, 2, true},
        {"usb cut to 37 bytes", usbFile(4).left(37), BackupSlotKind::Usb, 3, true},
        {"usb cut to 12 bytes", usbFile(2).left(12), BackupSlotKind::Usb, 1, true},
        {"serial cut to 25 bytes", serialFile(2).left(25), BackupSlotKind::Serial, 1, true},
        {"empty", QByteArray(), BackupSlotKind::Usb, 0, false},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BackupFileContent content =
            BackupFileReader::read(c.bytes, QStringLiteral("K_2.Vlg"));
        EXPECT_EQ(content.kind, c.kind);
        EXPECT_EQ(content.records.size(), c.records);
        // The prefix stops before the last digit of the second, which differs between serial
        // slots.
        for (const BackupRecord& record : content.records) {
            EXPECT_TRUE(record.saat.startsWith(QStringLiteral("01.06.2024 10:00:0")))
                << record.saat.toStdString();
            EXPECT_EQ(record.tomId, QStringLiteral("0000A1B2C3D4"));
        }
        ASSERT_EQ(content.problems.size(), c.trailing ? 1 : 0);
        if (c.trailing) {
            // The rest is numbered as the slot it would have been: 37 serial bytes hold two slots,
            // so it is slot 3.
            EXPECT_EQ(content.problems[0].slot, c.records + 1);
            EXPECT_TRUE(content.problems[0].reason.contains(QStringLiteral("bayt")));
        }
    }
}

// A bad slot in the middle is reported by its number; the slotCount around it stay.
TEST(BackupFileReader, SkipsInvalidSlotsAndGoesOn) {
    // The middle slot is 31 June, whose digits are fine but whose day does not exist.
    const QByteArray bytes = serialSlot("010624100000D4C3B2A1") +
                             serialSlot("310624100000D4C3B2A1") +
                             serialSlot("020624100000D4C3B2A1");
    const BackupFileContent content = BackupFileReader::read(bytes, QStringLiteral("K_3.Vlg"));
    ASSERT_EQ(content.records.size(), 2);
    EXPECT_EQ(content.records[0].saat, QStringLiteral("01.06.2024 10:00:00"));
    EXPECT_EQ(content.records[1].saat, QStringLiteral("02.06.2024 10:00:00"));
    ASSERT_EQ(content.problems.size(), 1);
    EXPECT_EQ(content.problems[0].slot, 2);
    // The reason repeats the date as decoded, so the user can see what the slot held.
    EXPECT_EQ(content.problems[0].text(),
              QStringLiteral("K_3.Vlg, kayıt 2: geçersiz tarih/saat 31.06.2024 10:00:00"));
}

TEST(BackupFileReader, ReadsFilesAndReportsUnreadableOnes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("K_20240601_100000.Vlg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(usbFile(3));
    // Closing flushes the bytes, so that the reader opening the same path finds them all.
    file.close();
    const BackupFileContent content = BackupFileReader::readFile(path);
    EXPECT_EQ(content.records.size(), 3);
    EXPECT_TRUE(content.problems.isEmpty());

    const BackupFileContent missing =
        BackupFileReader::readFile(dir.filePath(QStringLiteral("K_x.Vlg")));
    EXPECT_TRUE(missing.records.isEmpty());
    ASSERT_EQ(missing.problems.size(), 1);
    EXPECT_EQ(missing.problems[0].fileName, QStringLiteral("K_x.Vlg"));
    // Slot 0 stands for the file as a whole, and the text then leaves out the record number.
    EXPECT_EQ(missing.problems[0].slot, 0);
    EXPECT_EQ(missing.problems[0].text(), QStringLiteral("K_x.Vlg: dosya yok"));

    // A link in the log folder may point at any file of the machine.
    const QString link = dir.filePath(QStringLiteral("K_20240601_100001.Vlg"));
    // The target is the file just read without trouble, so only its being a link can cause the
    // refusal.
    ASSERT_TRUE(QFile::link(path, link));
    const BackupFileContent linked = BackupFileReader::readFile(link);
    EXPECT_TRUE(linked.records.isEmpty());
    ASSERT_EQ(linked.problems.size(), 1);
    EXPECT_EQ(linked.problems[0].text(),
              QStringLiteral("K_20240601_100001.Vlg: sembolik bağlantı; yalnızca normal dosyalar "
                             "okunur"));
}

// Random bytes and lengths, also valid files with random damage: every whole slot
// ends as a record or a problem, every record's text is a real moment, and the
// reader never looks past the end (a sanitizer build reports it).
TEST(BackupFileReader, FuzzedFilesNeverBreakTheReader) {
    // The fixed seed gives the same files on each run, so a failing round can be repeated.
    QRandomGenerator random(1502);
    for (int round = 0; round < 2000; ++round) {
        // The upper bound is exclusive: a file has 1 to 11 slots.
        QByteArray bytes =
            round % 2 ? serialFile(random.bounded(1, 12)) : usbFile(random.bounded(1, 12));
        if (round % 3 == 0) {
            bytes = QByteArray(random.bounded(0, 200), Qt::Uninitialized);
            for (char& byte : bytes)
                byte = char(random.bounded(256));
        } else {
            // At least one slot is present here, so the random index always has a range to choose
            // from.
            for (int hits = random.bounded(0, 6); hits > 0; --hits)
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            // Cuts off at most 4 bytes, less than either slot size, so the last slot may end
            // incomplete.
            bytes.chop(random.bounded(0, 5));
        }
        // Read from a copy that ends exactly where the data ends.
        const QByteArray exact(bytes.constData(), bytes.size());
        const BackupFileContent content = BackupFileReader::read(exact, QStringLiteral("K_f.Vlg"));
        // The damage can change which kind the reader sees, so the slot size follows its answer
        // and not the builder used.
        const int slotSize = content.kind == BackupSlotKind::Serial
                                 ? BackupFileReader::SerialSlotSize
                                 : BackupFileReader::UsbSlotSize;
        const qsizetype wholeSlots = exact.size() / slotSize;
        const qsizetype trailing = exact.size() % slotSize ? 1 : 0;
        // For 47 bytes read as serial that is 3 whole slots and one rest, so records and problems
        // must add up to 4.
        ASSERT_EQ(content.records.size() + content.problems.size(), wholeSlots + trailing) << round;
        for (const BackupRecord& record : content.records) {
            // Parsing the text back refuses days such as 31.02, which a check of the digits alone
            // would let through.
            const QDateTime moment =
                QDateTime::fromString(record.saat, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
            ASSERT_TRUE(moment.isValid()) << record.saat.toStdString();
            ASSERT_EQ(record.tomId.size(), 12);
        }
    }
}

} // namespace
