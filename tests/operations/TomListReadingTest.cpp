// Reading the probe's TOM list back over both links against the probe
// simulator: matching the definitions, the report's order, LISTE made anew on
// the main connection, the list end that cannot be trusted, and a failing read.
#include "TomListReadingFixture.h"

#include "core/TipNames.h"
#include "device/UsbState.h"
#include "logs/OperationLog.h"
#include "storage/Dataset.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSqlQuery>

#include <vector>

namespace {

const QString NotFound = QStringLiteral("Bulunamadı");

class TomListReadingTest : public TomListReadingFixture {
protected:
    // The ASSERT leaves only this helper when the count is wrong, which keeps log[0] from being
    // read on an empty list; the calling test goes on.
    void expectLog(int adet, int sonuc) {
        const QList<OperationLogRecord> log = logEntries();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].ISLEM, TomListReadingCode);
        EXPECT_EQ(log[0].ADET, adet);
        EXPECT_EQ(log[0].SONUC, sonuc);
    }
    // The rows come in the report's order, so each entry's position is what still tells where it
    // stood in the probe's list.
    static QList<int> positions(const TomListReadingResult& result) {
        QList<int> list;
        for (const TomListEntry& entry : result.rows)
            list.append(entry.position);
        return list;
    }
    // A probe whose list has room for `capacity` entries and holds `toms`, with
    // its list end written over as `listEnd`.
    bool startWithListEnd(ProbeKind kind, int capacity, const QList<quint32>& toms,
                          quint32 listEnd) {
        // The room for the list ends where the ring starts, so placing the ring at the address of
        // entry `capacity` leaves exactly that many entries. The memory patch then gives the
        // status block a list end that need not agree with `toms`.
        const ProbeMemoryMap& map = ProbeMemoryMap::of(kind);
        return startWithList(
            kind, toms,
            {{"ring", QJsonObject{{"start", qint64(map.tomListEntryAddress(capacity))}}},
             {"memory", QJsonArray{statusPatch(map.tomListEnd, listEnd)}}});
    }
};

class TomListReadingLinkTest : public TomListReadingTest,
                               public ::testing::WithParamInterface<ProbeKind> {};

TEST_P(TomListReadingLinkTest, MatchesEachEntryWithoutRegardToCaseAndListsThemByTipAndSicil) {
    // A second guard shares the event code's TOMID (stored in lower case): the
    // entry takes the guard, the first by TIP and SICIL. A kind outside the
    // table still gets a name.
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (?, ?, ?, ?)"),
             {1, 9, QStringLiteral("İkinci Bekçi"), QStringLiteral("0000a1000003")});
    execMain(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (?, ?, ?, ?)"),
             {5, 4, QStringLiteral("Eski Kayıt"), QStringLiteral("0000A1000005")});
    // The list is deliberately out of the report's order and holds one TOM that no definition has,
    // so matching and sorting are both put to work.
    ASSERT_TRUE(startWithList(
        GetParam(), {VehicleTom, UndefinedTom, CheckpointTom, EventTom, 0xA1000005, GuardTom}))
        << error();

    const TomListReadingResult result = readList();

    EXPECT_EQ(result.outcome, TomListReadingOutcome::Read);
    EXPECT_EQ(result.entries, 6);
    EXPECT_EQ(result.read, 6);
    EXPECT_FALSE(result.clamped);
    // Sorted by TIP, then SICIL. TIP 5 keeps its definition's name and gets only the kind's
    // fallback text, while the TOM without a definition gets TIP 10 and no SICIL, which puts it
    // last.
    const QStringList expected = {
        QStringLiteral("0000A1000001 1 1 Ali Bekçi ") + TipName(1),
        QStringLiteral("0000A1000003 1 9 İkinci Bekçi ") + TipName(1),
        QStringLiteral("0000A1000002 2 7 Kapı ") + TipName(2),
        QStringLiteral("0000A1000004 4 3 34 VR 01 ") + TipName(4),
        QStringLiteral("0000A1000005 5 4 Eski Kayıt Geçersiz..."),
        QStringLiteral("0000DEAD0001 10 - Bulunamadı Bulunamadı"),
    };
    EXPECT_EQ(listeRows(), expected);
    // Positions count from 0 in the probe's list: the guard was sent last, at 5, and is reported
    // first; the undefined TOM stood at 1 and is reported last.
    EXPECT_EQ(positions(result), (QList<int>{5, 3, 2, 0, 4, 1}));
    ASSERT_EQ(result.rows.size(), 6);
    // Compares the returned row itself and not the table's copy, so that an absent SICIL is seen
    // as nullopt.
    EXPECT_EQ(result.rows[5].row,
              (ListeRow{QStringLiteral("0000DEAD0001"), 10, std::nullopt, NotFound, NotFound}));
    EXPECT_TRUE(prompt.shown.isEmpty());
    // The percentage is cut, not rounded: 1 of 6 is 16.67 and shows as 16. value() returns an
    // empty pair if there are too few steps, so the check fails without reading past the list.
    EXPECT_EQ(prompt.progressSteps.value(1), qMakePair(QStringLiteral("Okunuyor: 1 / 6"), 16));
    EXPECT_EQ(prompt.progressSteps.last(), qMakePair(QStringLiteral("Okunuyor: 6 / 6"), 100));
    expectLog(6, 1);
    EXPECT_FALSE(UsbBusy);
}

TEST_P(TomListReadingLinkTest, AnEmptyListLeavesAnEmptyListeAndIsLoggedWithNoEntries) {
    ASSERT_TRUE(startWithList(GetParam(), {})) << error();

    const TomListReadingResult result = readList();

    EXPECT_EQ(result.outcome, TomListReadingOutcome::Read);
    EXPECT_EQ(result.read, 0);
    EXPECT_TRUE(result.rows.isEmpty());
    // Existence is checked apart from the rows: an empty list still makes the table, unlike a
    // status that is refused, which leaves none.
    EXPECT_TRUE(ListeTable::exists(data()));
    EXPECT_TRUE(listeRows().isEmpty());
    expectLog(0, 1);
}

TEST_P(TomListReadingLinkTest, AFailingEntryReadKeepsTheEntriesReadBeforeIt) {
    // The status is the first exchange, the third entry the fourth.
    ASSERT_TRUE(startWithList(GetParam(), {GuardTom, UndefinedTom, EventTom, VehicleTom}, {},
                              {"--silent-after", "3"}))
        << error();

    const TomListReadingResult result = readList();

    EXPECT_EQ(result.outcome, TomListReadingOutcome::EntryFailed);
    EXPECT_FALSE(result.succeeded());
    // `entries` stays at the 4 the list end promised, while `read` counts the 2 that arrived. The
    // table and the log's ADET follow `read`, and SONUC is 2 where a full reading logs 1.
    EXPECT_EQ(result.entries, 4);
    EXPECT_EQ(result.read, 2);
    EXPECT_EQ(listeRows(),
              (QStringList{QStringLiteral("0000A1000001 1 1 Ali Bekçi ") + TipName(1),
                           QStringLiteral("0000DEAD0001 10 - Bulunamadı Bulunamadı")}));
    expectLog(2, 2);
    EXPECT_FALSE(UsbBusy);
}

// The list end is the probe's word; the count never reaches past the list's room.
TEST_P(TomListReadingLinkTest, AListEndOutsideTheListsRoomIsClampedAndTold) {
    const ProbeMemoryMap& map = ProbeMemoryMap::of(GetParam());
    const QList<quint32> toms = {GuardTom, CheckpointTom, EventTom};
    struct Case {
        const char* name;
        quint32 listEnd;
        int entries;
        bool clamped;
    };
    // The list end is the address after the last entry, so with room for three, the address of
    // entry 3 is still valid and is the boundary case. The address of entry 40 would mean 40
    // entries and is cut to 3. An end below the base gives 0 entries, not a negative or wrapped
    // count.
    std::vector<Case> cases = {
        {"at the record area", map.tomListEntryAddress(3), 3, false},
        {"inside the ring", map.tomListEntryAddress(40), 3, true},
        {"near the address limit", 0xFFFF, 3, true},
    };
    // The serial probe's list starts at address 0: nothing lies below it.
    if (map.tomListBase > 0)
        cases.push_back({"below the base", map.tomListBase - 4, 0, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up in the prompt and the check below wants exactly one, so each case
        // starts with a new prompt. The clock moves on a day so that expectLog finds this case's
        // entry alone.
        prompt = RecordingPrompt();
        setNow(clock.now().addDays(1));
        ASSERT_TRUE(startWithListEnd(GetParam(), 3, toms, c.listEnd)) << error();

        const TomListReadingResult result = readList();

        EXPECT_EQ(result.outcome, TomListReadingOutcome::Read);
        EXPECT_EQ(result.entries, c.entries);
        EXPECT_EQ(result.clamped, c.clamped);
        EXPECT_EQ(listeRows().size(), c.entries);
        expectLog(c.entries, 1);
        // An end within the room must bring no message at all; the checks after this are for the
        // clamped cases only.
        if (!c.clamped) {
            EXPECT_TRUE(prompt.shown.isEmpty());
            continue;
        }
        ASSERT_EQ(prompt.shown.size(), 1);
        // The message gives the end as the probe reported it, not the clamped one, then the bounds
        // of the room and the number of entries that will be read.
        EXPECT_EQ(prompt.shown[0].text,
                  QStringLiteral("Vardelon'in bildirdiği TOM listesi sonu (%1), listenin yer "
                                 "alabileceği alanın (%2-%3) dışında.\nVardelon'den yalnızca %4 "
                                 "TOM okunacak; liste eksik ya da hatalı olabilir. Vardelon'e "
                                 "TOM'ları yeniden öğretiniz.")
                      .arg(c.listEnd)
                      .arg(map.tomListBase)
                      .arg(map.tomListEntryAddress(3))
                      .arg(c.entries));
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Vardelon'den TOM Listesi Alma"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
    }
}

TEST_P(TomListReadingLinkTest, AnImplausibleStatusReadsNothingAndLogsNothing) {
    const ProbeMemoryMap& map = ProbeMemoryMap::of(GetParam());
    // The list itself is good; only the write pointer is moved, to the last address of the data
    // memory. One implausible field is enough to refuse the whole status.
    ASSERT_TRUE(startWithList(
        GetParam(), {GuardTom},
        {{"memory", QJsonArray{statusPatch(map.writePointer, map.dataMemorySize - 1)}}}))
        << error();

    const TomListReadingResult result = readList();

    EXPECT_EQ(result.outcome, TomListReadingOutcome::StatusFailed);
    EXPECT_EQ(result.read, 0);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Haberleşme Hatası"));
    EXPECT_TRUE(prompt.shown[0].text.contains(QStringLiteral("yazma göstergesi")))
        << prompt.shown[0].text.toStdString();
    // The status is judged before LISTE is touched. In this new database that shows as the table
    // not being there at all.
    EXPECT_FALSE(ListeTable::exists(data()));
    EXPECT_TRUE(logEntries().isEmpty());
    EXPECT_FALSE(UsbBusy);
}

// The link's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothLinks, TomListReadingLinkTest,
                         ::testing::Values(ProbeKind::Serial, ProbeKind::Usb),
                         [](const ::testing::TestParamInfo<ProbeKind>& info) {
                             return info.param == ProbeKind::Serial ? "Serial" : "Usb";
                         });

// A new database has no LISTE: the first reading makes it; the next one
// replaces all of it.
TEST_F(TomListReadingTest, EachReadingReplacesTheWholeList) {
    ASSERT_FALSE(ListeTable::exists(data()));
    ASSERT_TRUE(startWithList(ProbeKind::Usb, {GuardTom, CheckpointTom, UndefinedTom})) << error();
    ASSERT_EQ(readList().outcome, TomListReadingOutcome::Read);
    EXPECT_EQ(listeRows().size(), 3);

    // The second list is shorter and shares no TOM with the first, so a row left over from the
    // first reading would show up below.
    ASSERT_TRUE(startWithList(ProbeKind::Usb, {VehicleTom})) << error();
    ASSERT_EQ(readList().outcome, TomListReadingOutcome::Read);

    EXPECT_EQ(listeRows(), QStringList{QStringLiteral("0000A1000004 4 3 34 VR 01 ") + TipName(4)});
}

// Other windows keep their datasets open on the main connection while LISTE is
// made anew: an edit under way stays in its buffer and can still be posted.
TEST_F(TomListReadingTest, ADatasetOnTheMainConnectionKeepsItsEditUnderWay) {
    Dataset definitions(Dataset::Kind::Table);
    definitions.setTableName(QStringLiteral("TANIMLAR"));
    definitions.setConnection(data().ZCon());
    definitions.open();
    definitions.first();
    definitions.setFieldValue(QStringLiteral("AD"), QStringLiteral("Ali Bekçi Düzeltildi"));
    // Setting a field puts the dataset into Edit without a separate call. The test means nothing
    // unless an edit is really open before the reading starts.
    ASSERT_EQ(definitions.state(), Dataset::State::Edit);
    ASSERT_TRUE(startWithList(ProbeKind::Usb, {GuardTom})) << error();

    ASSERT_EQ(readList().outcome, TomListReadingOutcome::Read);

    EXPECT_TRUE(definitions.isOpen());
    EXPECT_EQ(definitions.state(), Dataset::State::Edit);
    EXPECT_EQ(definitions.fieldValue(QStringLiteral("AD")).toString(),
              QStringLiteral("Ali Bekçi Düzeltildi"));
    // The reading matched what was committed, not the buffer.
    EXPECT_EQ(listeRows(), QStringList{QStringLiteral("0000A1000001 1 1 Ali Bekçi ") + TipName(1)});
    definitions.post();
    data().commitMain();
    // A query of its own reads the table, so the name is checked in the database and not in the
    // dataset's buffer, which would hold it even if the post had changed no row.
    QSqlQuery query(data().ZCon());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT AD FROM TANIMLAR WHERE TIP = 1 AND SICIL = 1")));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QStringLiteral("Ali Bekçi Düzeltildi"));
}

} // namespace
