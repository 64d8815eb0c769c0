// The rules the tour window follows, on datasets over a fresh database: the
// numbering and values of a new tour, the checkpoint list kept at NMAX rows,
// the tour search and the checkpoint chooser.
#include "TourFixture.h"

#include "core/AppError.h"
#include "definitions/CheckpointChooser.h"
#include "definitions/CheckpointList.h"
#include "definitions/NewTourDefaults.h"
#include "definitions/TourRules.h"
#include "definitions/TourSearch.h"
#include "storage/Dataset.h"

#include <QObject>
#include <QTime>

// Found by the test framework next to the type it prints, so it cannot live
// in this file's unnamed namespace.
void PrintTo(const CheckpointChooser::Choice& choice, std::ostream* out) {
    *out << choice.sicil << " " << choice.name.toStdString();
}

namespace {

class TourRulesTest : public TourTest {
protected:
    // A new tour through the rules, as the window's insert makes it.
    void insertTour(NewTourDefaults& defaults) {
        // The after-insert rule is called by hand because nothing connects it to the dataset here;
        // it needs the row append has just begun.
        tours->append();
        defaults.TbTurAfterInsert(*tours);
    }
    QString current(const char* field) const {
        return tours->fieldValue(QLatin1String(field)).toString();
    }
    // "SIRA NOKTA SURE1 SURE2" of every checkpoint row of the current tour.
    QStringList pointRows() const {
        QStringList rows;
        for (int row = 0; row < points->recordCount(); ++row) {
            rows.append(
                QStringLiteral("%1 %2 %3 %4")
                    .arg(points->value(row, QStringLiteral("SIRA")).toInt())
                    .arg(points->value(row, QStringLiteral("NOKTA")).toInt())
                    .arg(points->value(row, QStringLiteral("SURE1")).toTime().toString(u"HH:mm"))
                    .arg(points->value(row, QStringLiteral("SURE2")).toTime().toString(u"HH:mm")));
        }
        return rows;
    }
    // Leaves the new NMAX unposted and hands over to resize, which saves the tour before it adds
    // or removes rows.
    void setPointCount(CheckpointList& list, qint64 count) {
        tours->setFieldValue(QStringLiteral("NMAX"), count);
        list.resize();
    }
};

TEST_F(TourRulesTest, NewToursAreNumberedAfterTheLastAndANumberCancelledIsUsedUp) {
    openTourDatasets();
    NewTourDefaults defaults;
    defaults.TbTurAfterOpen(*tours);
    EXPECT_EQ(defaults.LastTurNo(), 0);
    insertTour(defaults);
    EXPECT_EQ(current("TURNO") + u'|' + current("AD"), QStringLiteral("1|Tur 1"));
    // Times start at midnight rather than null, whereas NMIN below stays null: no minimum is not
    // the same as 0.
    for (const char* field : {"TBASMAX", "TBASMIN", "TBITMAX", "TBITMIN", "TSUREMIN", "TSUREMAX"})
        EXPECT_EQ(tours->fieldValue(QLatin1String(field)).toTime(), QTime(0, 0)) << field;
    EXPECT_EQ(current("NMAX") + u'|' + current("SIRALI"), QStringLiteral("0|F"));
    EXPECT_TRUE(tours->fieldValue(QStringLiteral("NMIN")).isNull());
    tours->cancel();

    addTour(1, QStringLiteral("Bir"));
    addTour(2, QStringLiteral("İki"));
    addTour(5, QStringLiteral("Beş"));
    // These rows were written past the dataset, so it is reopened to read them, and the open rule
    // counts again from the largest TURNO, 5, not from the three rows present.
    tours->close();
    tours->open();
    defaults.TbTurAfterOpen(*tours);
    EXPECT_EQ(defaults.LastTurNo(), 5);
    EXPECT_EQ(tours->recNo(), 0) << "the tours are left on their first row";
    insertTour(defaults);
    EXPECT_EQ(current("TURNO") + u'|' + current("AD"), QStringLiteral("6|Tur 6"));
    // Cancelling drops the row but not its number: 6 was handed out, so the next insert gets 7 and
    // the saved tours skip from 5 to 7.
    tours->cancel();
    insertTour(defaults);
    EXPECT_EQ(current("TURNO") + u'|' + current("AD"), QStringLiteral("7|Tur 7"));
    tours->post();
    data().commitMain();
    EXPECT_EQ(committedRows(), (QStringList{"TUR 1", "TUR 2", "TUR 5", "TUR 7"}));
}

TEST_F(TourRulesTest, TheCheckpointListGrowsAndShrinksToNmaxFromItsEnd) {
    addTour(1, QStringLiteral("Gece"));
    addTour(2, QStringLiteral("Gündüz"));
    openTourDatasets();
    CheckpointList list(*tours, *points);
    QList<int> deleted;
    // The signal arrives while the row is still current, so SIRA names the row about to go. The
    // bool is left as it came, which lets the deletion proceed.
    QObject::connect(points.get(), &Dataset::beforeDelete, points.get(), [&](bool&) {
        deleted.append(points->fieldValue(QStringLiteral("SIRA")).toInt());
    });

    setPointCount(list, 3);
    EXPECT_EQ(pointRows(), (QStringList{"1 0 00:00 00:00", "2 0 00:00 00:00", "3 0 00:00 00:00"}));
    EXPECT_EQ(points->recNo(), 0);
    EXPECT_EQ(tours->state(), Dataset::State::Browse) << "the tour is saved before the sizing";

    // From three rows to one takes two deletions, position 3 before position 2, so the row that
    // stays is the one at position 1.
    setPointCount(list, 1);
    EXPECT_EQ(deleted, (QList<int>{3, 2}));
    EXPECT_EQ(pointRows(), (QStringList{"1 0 00:00 00:00"}));
    data().commitMain();
    EXPECT_EQ(committedRows(), (QStringList{"TUR 1", "TUR 2", "TUR1 1:1"}))
        << "the other tour keeps no rows of this one";
}

TEST_F(TourRulesTest, RowsAddedAfterAGapInPositionsFollowTheLargestPosition) {
    addTour(1, QStringLiteral("Gece"), 3);
    for (int sira : {1, 2, 5})
        exec(QStringLiteral("INSERT INTO TUR1 (TURNO, SIRA, NOKTA) VALUES (1, ?, 0)"), {sira});
    openTourDatasets();
    CheckpointList list(*tours, *points);
    // One past the largest SIRA, 5 + 1 = 6, although there are three rows; counting rows would
    // give 4 and later collide with 5.
    EXPECT_EQ(CheckpointList::nextPosition(*points), 6);
    // NMAX counts rows, not positions: two are missing to five, and they get 6 and 7 while the gap
    // after 2 stays open.
    setPointCount(list, 5);
    QList<int> positions;
    for (int row = 0; row < points->recordCount(); ++row)
        positions.append(points->value(row, QStringLiteral("SIRA")).toInt());
    EXPECT_EQ(positions, (QList<int>{1, 2, 5, 6, 7}));
}

TEST_F(TourRulesTest, AnNmaxOutsideWhatTheListCanHoldIsRefusedWithNothingChanged) {
    addTour(1, QStringLiteral("Gece"), 2);
    for (int sira : {1, 2})
        exec(QStringLiteral("INSERT INTO TUR1 (TURNO, SIRA, NOKTA) VALUES (1, ?, 0)"), {sira});
    openTourDatasets();
    CheckpointList list(*tours, *points);
    const struct {
        qint64 nmax;
        const char* message;
    } cases[] = {
        {-1, "Nokta sayısı 0 ile 32767 arasında olmalıdır (-1 yazıldı)."},
        {-32768, "Nokta sayısı 0 ile 32767 arasında olmalıdır (-32768 yazıldı)."},
    };
    // Each value puts the tour in Edit and must be refused before it is posted; cancel then brings
    // back the stored NMAX, so that the next case starts from the same tour.
    for (const auto& c : cases) {
        tours->setFieldValue(QStringLiteral("NMAX"), c.nmax);
        try {
            list.resize();
            ADD_FAILURE() << "accepted " << c.nmax;
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(tours->state(), Dataset::State::Edit) << "the tour is not saved with " << c.nmax;
        EXPECT_EQ(points->recordCount(), 2);
        tours->cancel();
    }
    EXPECT_EQ(committedRows(), (QStringList{"TUR 1", "TUR1 1:1", "TUR1 1:2"}));
    // The column holds no more than that; the dataset itself refuses a larger value.
    EXPECT_EQ(TourRules::pointCountProblem(32768),
              QStringLiteral("Nokta sayısı 0 ile 32767 arasında olmalıdır (32768 yazıldı)."));
    EXPECT_EQ(TourRules::pointCountProblem(32767), QString());
}

TEST_F(TourRulesTest, AnInsertInTheGridStopsAtNmax) {
    addTour(1, QStringLiteral("Gece"), 3);
    for (int sira : {1, 4})
        exec(QStringLiteral("INSERT INTO TUR1 (TURNO, SIRA, NOKTA) VALUES (1, ?, 7)"), {sira});
    openTourDatasets();
    // Not called below: while it exists, the dataset's own insert gets its values and its limit
    // from it.
    CheckpointList list(*tours, *points);
    points->insert();
    ASSERT_EQ(points->state(), Dataset::State::Insert) << "two rows of three: one more fits";
    // 4 + 1 = 5, past the gap. NOKTA is 0 although the stored rows have 7, so it is a default and
    // not a copy; TURNO comes from the current tour.
    EXPECT_EQ(points->fieldValue(QStringLiteral("SIRA")).toInt(), 5);
    EXPECT_EQ(points->fieldValue(QStringLiteral("NOKTA")).toInt(), 0);
    EXPECT_EQ(points->fieldValue(QStringLiteral("TURNO")).toInt(), 1);
    points->post();
    // With three rows at NMAX 3 the insert is turned down quietly: no exception, no fourth row,
    // and the dataset stays in Browse.
    points->insert();
    EXPECT_EQ(points->state(), Dataset::State::Browse);
    EXPECT_EQ(points->recordCount(), 3);
}

TEST_F(TourRulesTest, TheSearchMatchesNameOrNumberLiterallyWithTurkishCase) {
    addTour(1, QStringLiteral("Gece"));
    addTour(2, QStringLiteral("O'Brien %"));
    addTour(12, QStringLiteral("şehir içi"));
    addTour(3, QStringLiteral("Tur_3"));
    addTour(4, QStringLiteral("Tur 4"));
    addTour(5, QStringLiteral("İNCE 20"));
    // Quote, percent and underscore must match as plain characters. As a LIKE wildcard either of
    // the last two would find all six tours instead of one. Upper and lower case meet by the
    // Turkish pairs İ/i and I/ı, so ince finds İNCE and ŞEHİR İ finds şehir içi.
    const struct {
        const char* text;
        // Compared in order: Tur 4 comes before Tur_3 because a space sorts below an underscore,
        // and İNCE and şehir come last because their first letters take two bytes in UTF-8 that
        // begin above the ASCII range.
        QList<int> found;
    } cases[] = {
        {"", {1, 2, 4, 3, 5, 12}}, // by AD, in the order of the stored bytes
        {"2", {2, 5, 12}},         // the numbers 2 and 12, the name of 5
        {"'", {2}},
        {"%", {2}},
        {"_", {3}},
        {"ŞEHİR İ", {12}},
        {"ince", {5}},
        {"ı", {}}, // a dotless ı is not an i
    };
    for (const auto& c : cases) {
        TourSearch search;
        search.setText(QString::fromUtf8(c.text));
        QList<int> found;
        for (const QSqlRecord& row : search.rows(data().ZCon()))
            found.append(row.value(QStringLiteral("TURNO")).toInt());
        EXPECT_EQ(found, c.found) << c.text;
    }
}

TEST_F(TourRulesTest, TheChooserOffersYokOnlyBesideDefinitions) {
    EXPECT_TRUE(CheckpointChooser::choices(data().ZCon()).isEmpty());
    // A guard is enough to bring YOK into the list, but is not offered itself.
    define(1, 4, QStringLiteral("Bekçi"));
    EXPECT_EQ(CheckpointChooser::choices(data().ZCon()),
              (QList<CheckpointChooser::Choice>{{0, QStringLiteral("YOK")}}));
    // Added as 7 then 3 and offered as 3 then 7, so the order is not that of insertion; the
    // definition with TIP 3 is left out.
    define(2, 7, QStringLiteral("Kapı"));
    define(2, 3, QStringLiteral("Depo"));
    define(3, 5, QStringLiteral("Olay"));
    EXPECT_EQ(CheckpointChooser::choices(data().ZCon()),
              (QList<CheckpointChooser::Choice>{{0, QStringLiteral("YOK")},
                                                {3, QStringLiteral("Depo")},
                                                {7, QStringLiteral("Kapı")}}));
}

} // namespace
