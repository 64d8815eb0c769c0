// Picking definitions into SEC on a fresh database: which definitions are
// offered under the narrowing and the typed text, what a pick writes and what
// another client sees of it, the clearing when picking starts for a new kind,
// the run of neighbours "Aktar" takes, and a transfer stopped by the database.
#include "StorageFixture.h"

#include "definitions/DefinitionSelection.h"
#include "storage/SqlStatement.h"
#include "support/RecordingPrompt.h"

#include <QSqlRecord>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// 34 characters, more than the 20 a pick keeps in ISIM.
const QString LongName = QStringLiteral("Çok Uzun İsimli Güvenlik Görevlisi");

// TIP, SICIL, AD of the test's definitions.
const QList<QVariantList> Definitions{
    {1, 12, QStringLiteral("Ali Veli")},   {1, 112, QStringLiteral("KALİTE")},
    {1, 30, QStringLiteral("şükrü ışık")}, {1, 7, LongName},
    {1, 40, QStringLiteral("Ali Veli")},   {2, 5, QStringLiteral("Irmak")},
    {2, 12, QStringLiteral("Kapı")},       {3, 2, QStringLiteral("Olay ali")},
};

// Runs each test on its own database with the same eight definitions. What selection writes is
// checked through side, a second connection that sees a pick only once it is committed, so a
// passing check also proves the commit.
class DefinitionSelectionTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        openDatabases();
        for (const QVariantList& row : Definitions)
            SqlStatement::run(
                data().ZCon(),
                QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (?, ?, ?)"), row,
                QStringLiteral("Tanım eklenemedi: "));
        // Ends the transaction that holds the inserts, so the definitions are there for other
        // connections too before the two objects are made.
        data().commitMain();
        selection = std::make_unique<DefinitionSelection>(data());
        side = std::make_unique<SideConnection>(mainDbPath());
    }
    void TearDown() override {
        // Both go before the base class tears down, because selection was built on data() and side
        // has its own connection to the database file.
        side.reset();
        selection.reset();
        StorageTest::TearDown();
    }

    // The definitions of `tip` with the numbers `sicils`, in that order.
    QList<QSqlRecord> definitions(int tip, const QList<int>& sicils) {
        // A selection of its own, so the kind and text set on the one under test stay as they are.
        DefinitionSelection all(data());
        all.setKind(tip);
        const QList<QSqlRecord> offered = all.offered();
        QList<QSqlRecord> rows;
        for (int sicil : sicils) {
            // Searches the offered rows once for each number, so the result follows sicils and not
            // the order of offered(). A number that is not found fails the test and is left out,
            // and the end iterator is never read.
            const auto found =
                std::find_if(offered.begin(), offered.end(), [&](const QSqlRecord& r) {
                    return r.value(QStringLiteral("SICIL")).toInt() == sicil;
                });
            EXPECT_NE(found, offered.end()) << sicil;
            if (found != offered.end())
                rows.append(*found);
        }
        return rows;
    }
    static QStringList names(const QList<QSqlRecord>& rows) {
        QStringList result;
        for (const QSqlRecord& row : rows)
            result.append(row.value(QStringLiteral("AD")).toString());
        return result;
    }
    // "SNO|KAYITNO|ISIM|TIP" of every SEC row another client sees, in the order written.
    QStringList committedPicks() const {
        QStringList rows;
        // The casts keep decimals out of the text. A null ISIM becomes <null>, since joining a
        // null in SQL would make the whole line null. OTOSIRA gives the order of writing.
        for (const QVariant& row : side->column(QStringLiteral(
                 "SELECT CAST(SNO AS INTEGER) || '|' || CAST(KAYITNO AS INTEGER) || '|' || "
                 "COALESCE(ISIM, '<null>') || '|' || TIP FROM SEC ORDER BY OTOSIRA")))
            rows.append(row.toString());
        return rows;
    }
    // Makes the server refuse a pick of SNO `sno` from now on.
    void refusePickOf(int sno) {
        // The exception has to exist before the trigger that names it, and exec returns an empty
        // text on success. A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(side->exec(QStringLiteral("CREATE EXCEPTION SEC_KILITLI 'Secim kilitli'")), "");
        ASSERT_EQ(
            side->exec(QStringLiteral("CREATE TRIGGER SEC_KILIT FOR SEC BEFORE INSERT AS "
                                      "BEGIN IF (NEW.SNO = %1) THEN EXCEPTION SEC_KILITLI; END")
                           .arg(sno)),
            "");
    }

    std::unique_ptr<DefinitionSelection> selection;
    std::unique_ptr<SideConnection> side;
};

TEST_F(DefinitionSelectionTest, OffersTheNarrowedKindByNameMatchingTheTextLiterallyInTurkishCase) {
    struct Case {
        std::optional<int> kind;
        const char* text;
        QStringList names;
    };
    // std::nullopt narrows to no kind, which is why "Olay ali" of kind 3 shows up for "ALİ".
    // KALİTE is expected before the name that starts with Ç, so the name order here is not that of
    // the Turkish alphabet, where Ç comes before K.
    const Case cases[] = {
        {1, "", {"Ali Veli", "Ali Veli", "KALİTE", LongName, "şükrü ışık"}},
        {1, "ali", {"Ali Veli", "Ali Veli", "KALİTE"}},
        {std::nullopt, "ALİ", {"Ali Veli", "Ali Veli", "KALİTE", "Olay ali"}},
        {2, "ali", {}},
        // The dotless ı is I in capitals, the dotted i is İ: "isik" is another word.
        {1, "IŞI", {"şükrü ışık"}},
        {1, "ışık", {"şükrü ışık"}},
        {1, "isik", {}},
        {1, "görevlİSİ", {LongName}},
        {1, "%", {}},
        {1, "_", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // One selection serves all the cases, so kind and text are both set anew and nothing
        // carries over from the case before.
        selection->setKind(c.kind);
        selection->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(names(selection->offered()), c.names);
    }
}

// A transfer reports three counts: given is the number of rows passed in, handled those it dealt
// with, and added those that became new rows in SEC. A row already picked counts as handled but
// not as added.
TEST_F(DefinitionSelectionTest, APickIsWrittenOnceWithItsNameCutToTwentyLetters) {
    selection->setKind(1);
    const QList<QSqlRecord> three = definitions(1, {112, 7, 30});
    const DefinitionSelection::Transfer first = selection->transfer(three);
    EXPECT_FALSE(first.failed()) << first.error.toStdString();
    EXPECT_EQ(first.given, 3);
    EXPECT_EQ(first.handled, 3);
    EXPECT_EQ(first.added, 3);
    // SNO and KAYITNO both take the definition's number. The 34 characters of the long name end
    // after the twentieth, at "Güve".
    const QStringList written{QStringLiteral("112|112|KALİTE|1"),
                              QStringLiteral("7|7|Çok Uzun İsimli Güve|1"),
                              QStringLiteral("30|30|şükrü ışık|1")};
    EXPECT_EQ(committedPicks(), written) << "in the order given, committed at once";

    // The same rows again, and one of them twice in one transfer: nothing new.
    const DefinitionSelection::Transfer again = selection->transfer(three + three.mid(0, 1));
    EXPECT_FALSE(again.failed());
    EXPECT_EQ(again.handled, 4);
    EXPECT_EQ(again.added, 0);
    // Number 12 is not in SEC when this transfer starts, so its second copy can only be recognised
    // by what the same transfer did with the first.
    const QList<QSqlRecord> ali = definitions(1, {12});
    EXPECT_EQ(selection->transfer(ali + ali).added, 1);
    EXPECT_EQ(committedPicks(), written + QStringList{QStringLiteral("12|12|Ali Veli|1")});
    EXPECT_EQ(selection->pickedNumbers(), (QList<qint64>{112, 7, 30, 12}));
}

TEST_F(DefinitionSelectionTest, NumbersAreComparedAsTheWholeNumbersShown) {
    // A pick another program wrote with a fraction in its number.
    SqlStatement::run(data().ZCon(),
                      QStringLiteral("INSERT INTO SEC (KAYITNO, SNO, ISIM, TIP) "
                                     "VALUES (12, 12.25, 'Eski', 1)"),
                      {}, QStringLiteral("Seçim eklenemedi: "));
    data().commitMain();
    selection->setKind(1);
    // The 12 is found among the picks and skipped and 112 is new, which gives added 1. An exact
    // comparison of 12 with 12.25 would write a second pick that shows the same number.
    const DefinitionSelection::Transfer result = selection->transfer(definitions(1, {12, 112}));
    EXPECT_EQ(result.added, 1) << "12.25 reads 12, the number of Ali Veli";
    EXPECT_EQ(selection->pickedNumbers(), (QList<qint64>{12, 112}));
}

// What decides is whether SEC already has a pick of the narrowed kind. With none, the transfer
// drops the other picks before its own rows go in; with one, the new rows join what is there.
TEST_F(DefinitionSelectionTest, TheFirstTransferOfANewKindDropsThePicksOfTheOtherKinds) {
    selection->setKind(2);
    selection->transfer(definitions(2, {5, 12}));
    EXPECT_EQ(committedPicks(), (QStringList{"5|5|Irmak|2", "12|12|Kapı|2"}));

    // Narrowed to guards: no pick is a guard, so the checkpoints go first; the
    // guard with the checkpoint's number 12 is picked all the same.
    selection->setKind(1);
    // picks() lists the picks of the narrowed kind, so the two checkpoints of kind 2 do not count
    // here.
    EXPECT_TRUE(selection->picks().isEmpty());
    selection->transfer(definitions(1, {12}));
    EXPECT_EQ(committedPicks(), (QStringList{"12|12|Ali Veli|1"}));

    // Later transfers of the same kind add to the picks.
    selection->transfer(definitions(1, {112}));
    EXPECT_EQ(committedPicks(), (QStringList{"12|12|Ali Veli|1", "112|112|KALİTE|1"}));
}

TEST_F(DefinitionSelectionTest, RemovingOnePickAndClearingEverything) {
    // Without narrowing every kind is picked together.
    selection->transfer(definitions(1, {112}) + definitions(2, {5}));
    // Guard 112 is already picked, so this transfer under kind 1 drops nothing and checkpoint 5
    // stays in SEC. picks() then lists 112 and 30 and leaves out 5.
    selection->setKind(1);
    selection->transfer(definitions(1, {30}));
    const QList<DefinitionSelection::Pick> guards = selection->picks();
    ASSERT_EQ(guards.size(), 2);
    EXPECT_EQ(guards[0].sno, 112);
    EXPECT_EQ(guards[1].isim, QStringLiteral("şükrü ışık"));

    // The removal is committed at once, since side no longer sees guard 112 straight after the
    // call.
    selection->removePick(guards[0]);
    EXPECT_EQ(committedPicks(), (QStringList{"5|5|Irmak|2", "30|30|şükrü ışık|1"}));
    selection->clearAll();
    EXPECT_TRUE(committedPicks().isEmpty()) << "the other kinds go too";
}

// neighbourRun needs only the shown texts and an index, no database. It gives the indexes of the
// unbroken run of equal texts around the current row, in rising order.
TEST_F(DefinitionSelectionTest, AktarTakesTheNeighboursThatShowTheSameFirstColumn) {
    struct Case {
        const char* what;
        QStringList column;
        int current;
        QList<int> rows;
    };
    const QStringList numbers{"1", "5", "5", "5", "7"};
    // Row 2 shows "5", as do rows 1 and 3, so the run is 1 to 3. In a, b, a the b parts the equal
    // texts and row 0 stays alone. An index outside the list, -1 or 5 for five rows, gives an
    // empty run.
    const Case cases[] = {
        {"inside a run", numbers, 2, {1, 2, 3}},
        {"at the run's top", numbers, 1, {1, 2, 3}},
        {"a unique first row", numbers, 0, {0}},
        {"a unique last row", numbers, 4, {4}},
        {"equal texts apart are no run", {"a", "b", "a"}, 0, {0}},
        {"every row alike", {"x", "x", "x"}, 1, {0, 1, 2}},
        {"no current row", numbers, -1, {}},
        {"past the end", numbers, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DefinitionSelection::neighbourRun(c.column, c.current), c.rows);
    }
}

TEST_F(DefinitionSelectionTest, AktarOnTheOfferedGuardsByNumberOrByName) {
    selection->setKind(1);
    const QList<QSqlRecord> offered = selection->offered();
    QStringList numbersShown;
    QStringList namesShown;
    // One loop fills both lists, so index n in either is row n of offered. The take lambda relies
    // on this when it turns the indexes of a run into records.
    for (const QSqlRecord& row : offered) {
        numbersShown.append(DefinitionSelection::numberText(row.value(QStringLiteral("SICIL"))));
        namesShown.append(row.value(QStringLiteral("AD")).toString());
    }
    // Numbers 12 and 40 share this name and nothing here fixes which comes second, so the number
    // expected below is read from the row itself.
    const int second = 1; // the second "Ali Veli"
    ASSERT_EQ(namesShown[second], QStringLiteral("Ali Veli"));
    const auto take = [&](const QStringList& shown) {
        QList<QSqlRecord> rows;
        for (int row : DefinitionSelection::neighbourRun(shown, second))
            rows.append(offered[row]);
        return selection->transfer(rows).added;
    };
    // By number the row alone; by name both namesakes.
    EXPECT_EQ(take(numbersShown), 1);
    const QString secondNumber = numbersShown[second];
    EXPECT_EQ(committedPicks(), (QStringList{secondNumber + "|" + secondNumber + "|Ali Veli|1"}));
    // By name the run is rows 0 and 1. Row 1 was picked by the transfer above, so only the other
    // namesake is new and added is 1, not 2.
    EXPECT_EQ(take(namesShown), 1);
    EXPECT_EQ(selection->pickedNumbers().size(), 2);
    EXPECT_TRUE(selection->pickedNumbers().contains(12));
    EXPECT_TRUE(selection->pickedNumbers().contains(40));
}

TEST_F(DefinitionSelectionTest, ADatabaseErrorStopsTheTransferAndTellsHowFarItGot) {
    // The trigger stays for the rest of the test but refuses only number 30, so the last transfer,
    // of number 12, goes through.
    refusePickOf(30);
    selection->setKind(1);
    // 112 is written, 30 is refused and 12 is never reached. handled and added stop at 1 while
    // given stays 3, which tells the caller that two rows were not dealt with.
    const DefinitionSelection::Transfer result = selection->transfer(definitions(1, {112, 30, 12}));
    EXPECT_TRUE(result.failed());
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Seçim kaydedilemedi: ")))
        << result.error.toStdString();
    // The server's own message is part of the error, after the fixed Turkish opening.
    EXPECT_TRUE(result.error.contains(QStringLiteral("Secim kilitli")))
        << result.error.toStdString();
    EXPECT_EQ(result.given, 3);
    EXPECT_EQ(result.handled, 1);
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(committedPicks(), (QStringList{"112|112|KALİTE|1"}))
        << "the pick before the error is kept, nothing after it is written";
    // The connection is usable again for the next transfer.
    EXPECT_EQ(selection->transfer(definitions(1, {12})).added, 1);
}

TEST_F(DefinitionSelectionTest, TheQuestionsAskedBeforeTakingAllAndClearing) {
    struct Case {
        // Holds the static member function itself, so one loop can ask either question.
        std::function<bool(OperatorPrompt&)> ask;
        const char* text;
    };
    const Case cases[] = {
        {DefinitionSelection::confirmTakingAll,
         "Sol taraftakilerin tamamını almak istediğinizden emin misiniz ?"},
        {DefinitionSelection::confirmClearing,
         "Yaptığınız seçimleri silmek istediğinizden emin misiniz?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingPrompt prompt;
        // The replies are used in the order given: the first ask gets Yes and returns true, the
        // second gets No and returns false. The prompt is new for each case, so shown holds just
        // these two questions.
        prompt.reply(PromptAnswer::Yes);
        prompt.reply(PromptAnswer::No);
        EXPECT_TRUE(c.ask(prompt));
        EXPECT_FALSE(c.ask(prompt));
        ASSERT_EQ(prompt.shown.size(), 2);
        EXPECT_EQ(prompt.shown[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Seç"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Information);
        EXPECT_TRUE(prompt.shown[0].question);
    }
}

} // namespace
