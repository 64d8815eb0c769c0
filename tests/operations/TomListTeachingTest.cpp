// Teaching the probe its TOM list over both links against the probe simulator:
// the order and the capacity, what is never sent, the write failures, and the
// refusals that write nothing.
#include "ProbeFixture.h"

#include "core/TipNames.h"
#include "device/ProbeMemoryMap.h"
#include "device/ProbeOperations.h"
#include "device/SerialProbeExchange.h"
#include "device/UsbState.h"
#include "logs/OperationLog.h"
#include "operations/TomListTeaching.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <algorithm>

namespace {

const QString SuccessText = QStringLiteral("Vardelon'e TOM Öğretme işlemi başarıyla tamamlandı."
                                           "Vardelon'i kullanmaya başlayabilirsiniz.\n");
// Definitions that do not fit still count as a finished run: this text comes with the same caption
// and icon as the full success, and only the wording differs.
const QString CapacityText = QStringLiteral(
    "Vardelon'e TOM Öğretme işlemi başarıyla tamamlandı.Ancak Kayıtlı TOM sayısınız Vardelon'in "
    "kapasitesinden fazla olduğu için, Vardelon bazı ,TOM'ları tanımayacaktır.\nDaha fazla bilgi "
    "için satıcınızla görüşünüz.");
const QString FailureText = QStringLiteral(
    "Vardelon'e TOM Öğretme işlemi tamamlanamadı!\nİşlemi başarıyla bitirmediğiniz takdirde, "
    "Vardelon bazı TOM'larınızı tanımayabilir.\nGerekli Kontrolleri yapıp tekrar deneyiniz...");

// What the probe learnt before this run.
const QList<quint32> OldList = {0xBEEF0001, 0xBEEF0002};

// The fixture's four definitions and a night guard's TOM in ascending TOM value.
// Two TOMIDs are stored in lower case, which the server's collation sorts after
// every upper-case one; and the night guard comes first neither by TIP and SICIL
// nor by the stored text.
const QList<quint32> TeachingOrder = {0xA0FFFFFF, 0xA1000001, 0xA1000002, 0xA1000003, 0xA1000004};

class TeachingTest : public ProbeOperationsTest {
protected:
    // A probe whose list holds `capacity` entries and OldList.
    bool startWithCapacity(ProbeKind kind, int capacity, const QStringList& arguments = {}) {
        // Each entry takes four bytes and the ring starts right after the list, so a capacity of 5
        // puts the ring 20 bytes above the base. OldList is there beforehand so that a run which
        // writes nothing can be told from one that does.
        const quint32 base = ProbeMemoryMap::of(kind).tomListBase;
        QJsonArray old;
        for (const quint32 tom : OldList)
            old.append(qint64(tom));
        const QJsonObject probe{
            {"tomList", old},
            {"ring", QJsonObject{{"start", qint64(base + 4 * quint32(capacity))}}}};
        return start(kind, scenario({}, probe), arguments);
    }
    TomListTeachingResult teach() {
        // Some tests teach several times in a loop, so the record of what was sent starts afresh
        // with each run.
        sent.clear();
        return TomListTeaching(
                   data(), prompt,
                   [this](const TaughtTom& tom) { sent.append(tom.ad + u'|' + TipName(tom.tip)); })
            .run(link());
    }
    // The probe's list now: its end and its first `entries` entries.
    quint32 listEnd() {
        wake();
        const ProbeResult<ProbeStatus> status = ReadProbeStatus(link());
        // The gtest ASSERT macros return without a value and cannot be used in a function that
        // returns one, hence EXPECT here and in entries().
        EXPECT_TRUE(status.ok());
        return status.value.tomListEnd;
    }
    // The count comes from the caller and not from the probe's list end, so entries written beyond
    // an end that was never updated can be read too.
    QList<quint32> entries(int count) {
        wake();
        QList<quint32> values;
        for (int i = 0; i < count; ++i) {
            const ProbeResult<quint32> entry = ReadTomListEntry(link(), i);
            EXPECT_TRUE(entry.ok()) << i;
            values.append(entry.value);
        }
        return values;
    }
    quint32 entryAddress(int index) const {
        return ProbeMemoryMap::of(probe->kind()).tomListEntryAddress(index);
    }
    // The test's own reads do not go through a teaching run, which would begin the operation for
    // them. The serial link has to be told that a new one starts; the USB link is read without
    // this step.
    void wake() {
        if (probe->kind() == ProbeKind::Serial)
            probe->serial().beginOperation();
    }
    void expectLog(int adet, int sonuc) {
        const QList<OperationLogRecord> log = logEntries();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].ISLEM, TomListTeachingCode);
        EXPECT_EQ(log[0].ADET, adet);
        EXPECT_EQ(log[0].SONUC, sonuc);
    }
    // Nothing reached the probe: its old list and list end are there as they were.
    void expectProbeUnchanged() {
        // The end and the entries are checked separately, because a run could overwrite entries
        // and still leave the end where it was.
        EXPECT_EQ(listEnd(), entryAddress(int(OldList.size())));
        EXPECT_EQ(entries(int(OldList.size())), OldList);
        EXPECT_TRUE(logEntries().isEmpty());
        EXPECT_FALSE(UsbBusy);
    }

    QStringList sent;
};

class TomListTeachingTest : public TeachingTest, public ::testing::WithParamInterface<ProbeKind> {};

TEST_P(TomListTeachingTest, FillsTheListInTomIdOrderUpToTheCapacity) {
    // With room for 4 of the 5 definitions, the one with the highest TOM value is left out.
    // Progress still counts against all the definitions, so it stops at 4 / 5, which is 80
    // percent.
    const struct {
        int capacity;
        QList<quint32> taught;
        QStringList leftOut;
        QString message;
        QPair<QString, int> lastProgress;
    } cases[] = {
        {5, TeachingOrder, {}, SuccessText, {QStringLiteral("5 / 5"), 100}},
        {4,
         TeachingOrder.mid(0, 4),
         {QStringLiteral("0000A1000004")},
         CapacityText,
         {QStringLiteral("4 / 5"), 80}},
    };
    // TIP 1 and SICIL 30 put this guard after Ali Bekçi, and its lower-case text sorts late as
    // well. Only ordering by value, 0xA0FFFFFF, brings it to the front.
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (1, 30, ?, ?)"),
             {QStringLiteral("Gece Bekçisi"), QStringLiteral("0000a0ffffff")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capacity);
        // expectLog and the message check each want exactly one item, so every case gets a new
        // prompt and a day of its own.
        prompt = RecordingPrompt();
        setNow(clock.now().addDays(1));
        ASSERT_TRUE(startWithCapacity(GetParam(), c.capacity)) << error();

        const TomListTeachingResult result = teach();

        EXPECT_EQ(result.outcome, TomListTeachingOutcome::Taught);
        EXPECT_EQ(result.definitions, 5);
        EXPECT_EQ(result.capacity, c.capacity);
        EXPECT_EQ(result.written, c.taught.size());
        EXPECT_EQ(result.leftOut, c.leftOut);
        EXPECT_EQ(result.complete(), c.leftOut.isEmpty());
        // The result's list end is the address after the last entry written, so it depends on what
        // was taught and not on the number of definitions. The probe's own value is read back
        // further down.
        EXPECT_EQ(result.listEnd, entryAddress(int(c.taught.size())));
        ASSERT_EQ(prompt.shown.size(), 1);
        expectLastMessage(c.message, QStringLiteral("Öğretme"), PromptIcon::Information);
        EXPECT_EQ(prompt.progressSteps.last(), c.lastProgress);
        EXPECT_EQ(sent.first(), QStringLiteral("Gece Bekçisi|") + TipName(1));
        EXPECT_EQ(sent.size(), c.taught.size());
        expectLog(int(c.taught.size()), 1);
        EXPECT_FALSE(UsbBusy);
        EXPECT_EQ(listEnd(), entryAddress(int(c.taught.size())));
        EXPECT_EQ(entries(int(c.taught.size())), c.taught);
    }
}

TEST_P(TomListTeachingTest, SendsOnlyDefinitionsWithATomAndEveryEqualTomIdAgain) {
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (1, 9, ?, ?)"),
             {QStringLiteral("İkinci Bekçi"), QStringLiteral("0000a1000003")});
    // A null, an empty and a blank TOMID each mean that there is no TOM. Such definitions are
    // skipped silently and not counted, unlike a malformed TOMID, which stops the run.
    for (const auto& [sicil, tomId] :
         {std::pair{10, QVariant(QString())}, std::pair{11, QVariant(QStringLiteral(""))},
          std::pair{12, QVariant(QStringLiteral("   "))}})
        execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (1, ?, ?, ?)"),
                 {sicil, QStringLiteral("TOM'suz"), tomId});
    // There is room for 20, so nothing can be missing for want of capacity. The 5 definitions
    // counted are the fixture's four and the second guard.
    ASSERT_TRUE(startWithCapacity(GetParam(), 20)) << error();

    const TomListTeachingResult result = teach();

    EXPECT_EQ(result.outcome, TomListTeachingOutcome::Taught);
    EXPECT_EQ(result.definitions, 5);
    EXPECT_EQ(result.written, 5);
    EXPECT_FALSE(sent.contains(QStringLiteral("TOM'suz|") + TipName(1)));
    // The event code (TIP 3) and the second guard (TIP 1) share a TOMID: both are
    // sent, the guard first by TIP.
    EXPECT_EQ(sent.mid(2, 2), (QStringList{QStringLiteral("İkinci Bekçi|") + TipName(1),
                                           QStringLiteral("Yangın|") + TipName(3)}));
    // Equal TOMs are not merged: 0xA1000003 takes two entries, so the end lies after five entries
    // and not four.
    EXPECT_EQ(listEnd(), entryAddress(5));
    EXPECT_EQ(entries(5),
              (QList<quint32>{0xA1000001, 0xA1000002, 0xA1000003, 0xA1000003, 0xA1000004}));
    expectLog(5, 1);
}

TEST_P(TomListTeachingTest, AFailedWriteEndsTheRunAndIsLoggedWithTheEntriesWritten) {
    // The exchanges before the first entry: the serial probe's version, the status.
    const int before = GetParam() == ProbeKind::Serial ? 2 : 1;
    // One exchange per entry follows those in `before`. For USB, silence after 3 answers the
    // status and two entries, so the third entry fails; silence after 5 lets all four entries
    // through and fails the list end. The serial figures are one higher.
    const struct {
        int silentAfter;
        TomListTeachingOutcome outcome;
        int written;
    } cases[] = {
        {before + 2, TomListTeachingOutcome::EntryFailed, 2},  // the third entry
        {before + 4, TomListTeachingOutcome::LengthFailed, 4}, // the list end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.silentAfter);
        prompt = RecordingPrompt();
        setNow(clock.now().addDays(1));
        ASSERT_TRUE(
            startWithCapacity(GetParam(), 10, {"--silent-after", QString::number(c.silentAfter)}))
            << error();

        const TomListTeachingResult result = teach();

        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.written, c.written);
        expectLastMessage(FailureText, QStringLiteral("Öğretme Hatası"), PromptIcon::Warning);
        // The number of messages is left open here. What matters is that the failure comes last
        // and that no message carries the caption of a successful run.
        EXPECT_TRUE(std::none_of(prompt.shown.begin(), prompt.shown.end(), [](const auto& shown) {
            return shown.caption == QStringLiteral("Öğretme");
        }));
        // A failed list end still logs all 4 entries as written, and only SONUC tells it from a
        // success.
        expectLog(c.written, 2);
        EXPECT_FALSE(UsbBusy);
    }
}

TEST_P(TomListTeachingTest, NothingIsWrittenWhenTheStatusLeavesNoRoom) {
    // The ring starts at the list's own base, so the room is zero entries.
    ASSERT_TRUE(start(
        GetParam(),
        scenario({},
                 {{"ring",
                   QJsonObject{{"start", qint64(ProbeMemoryMap::of(GetParam()).tomListBase)}}}})))
        << error();

    const TomListTeachingResult result = teach();

    EXPECT_EQ(result.outcome, TomListTeachingOutcome::NoCapacity);
    EXPECT_EQ(result.capacity, 0);
    EXPECT_EQ(result.written, 0);
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Öğretme Hatası"));
    EXPECT_TRUE(prompt.shown[0].text.contains(QStringLiteral("TOM listesine yer yok")))
        << prompt.shown[0].text.toStdString();
    // This scenario holds no old list, so an untouched end is the address of entry 0.
    EXPECT_EQ(listEnd(), entryAddress(0));
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_FALSE(UsbBusy);
}

TEST_P(TomListTeachingTest, TomIdsThatAreNoTomsIdentifierStopTheRunBeforeAnyWrite) {
    // One TOMID has the right length but a G among its digits, the other has only eight digits.
    // The fixture's four good definitions are there as well and must not be sent either.
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (?, ?, ?, ?)"),
             {2, 20, QStringLiteral("Arka Kapı"), QStringLiteral("0000A10G0001")});
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (?, ?, ?, ?)"),
             {1, 21, QStringLiteral("Kısa"), QStringLiteral("A1000009")});
    ASSERT_TRUE(startWithCapacity(GetParam(), 10)) << error();

    const TomListTeachingResult result = teach();

    EXPECT_EQ(result.outcome, TomListTeachingOutcome::BadTomIds);
    // Kısa was inserted second and its TOMID sorts after the other's, yet it comes first because
    // its TIP is 1 and Arka Kapı's is 2.
    const QStringList refused = {
        QStringLiteral("Kısa (%1 21): A1000009").arg(TipName(1)),
        QStringLiteral("Arka Kapı (%1 20): 0000A10G0001").arg(TipName(2)),
    };
    EXPECT_EQ(result.refused, refused);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Öğretme Hatası"));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(prompt.shown[0].text.contains(refused.join(u'\n')))
        << prompt.shown[0].text.toStdString();
    EXPECT_TRUE(sent.isEmpty());
    expectProbeUnchanged();
}

INSTANTIATE_TEST_SUITE_P(BothLinks, TomListTeachingTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const ::testing::TestParamInfo<ProbeKind>& info) {
                             return info.param == ProbeKind::Serial ? "Serial" : "Usb";
                         });

// The USB probe pulled out after its third entry and plugged in again: what it
// holds then is what the failed run left.
TEST_F(TeachingTest, AFailedEntryLeavesTheEntriesBeforeItAndTheOldListEnd) {
    // The status is the first exchange, so four exchanges cover it and three entries, and the
    // fourth entry is the one that fails.
    ASSERT_TRUE(
        startWithCapacity(ProbeKind::Usb, 10, {"--unplug-after", "4", "--replug-after", "100"}))
        << error();

    const TomListTeachingResult result = teach();

    EXPECT_EQ(result.outcome, TomListTeachingOutcome::EntryFailed);
    EXPECT_EQ(result.written, 3);
    expectLog(3, 2);
    ASSERT_TRUE(resume(ProbeKind::Usb, {})) << error();
    // The list end is written after all the entries, so the broken run leaves the old one, which
    // covers two entries, although three have been overwritten.
    EXPECT_EQ(listEnd(), entryAddress(int(OldList.size())));
    // The night guard is not defined in this test, so its value at index 0 of TeachingOrder is
    // skipped: the probe holds 0xA1000001 to 0xA1000003.
    EXPECT_EQ(entries(3), TeachingOrder.mid(1, 3));
}

TEST_F(TeachingTest, WithoutATomNothingIsTaught) {
    // The definitions themselves stay in the table, so NoDefinitions means none with a TOM and not
    // an empty table.
    execMain(QStringLiteral("UPDATE TANIMLAR SET TOMID = NULL"));
    EXPECT_FALSE(TomListTeaching::anyTom(data()));
    ASSERT_TRUE(startWithCapacity(ProbeKind::Usb, 10)) << error();
    EXPECT_EQ(teach().outcome, TomListTeachingOutcome::NoDefinitions);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Öğretme Hatası"));
    expectProbeUnchanged();
}

TEST(TomListDefinitionsTest, TakesTwelveHexDigitsBeginningWithFourZeros) {
    // The four leading zeros leave eight hex digits, which is one 32-bit TOM value; both ends of
    // that range are accepted. Spaces around the text are ignored, but one inside it is refused,
    // as is a 0x prefix even when the length is twelve.
    const struct {
        const char* tomId;
        bool teachable;
    } cases[] = {
        {"0000A1B2C3D4", true},  {"0000a1b2c3d4", true},  {" 0000A1B2C3D4 ", true},
        {"000000000000", true},  {"0000FFFFFFFF", true},  {"A1B2C3D4", false},
        {"0001A1B2C3D4", false}, {"0000A1B2C3DG", false}, {"0000A1B2C3D", false},
        {"0000A1 2C3D4", false}, {"0x00A1B2C3D4", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TomListDefinitions::isTeachable(QString::fromLatin1(c.tomId)), c.teachable)
            << c.tomId;
}

} // namespace
