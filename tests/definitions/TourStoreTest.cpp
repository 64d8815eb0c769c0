// Tours as whole documents: a save and a read give the same tour back, a save
// replaces a tour entirely, and a refused save or a failed deletion leaves
// every table as it was.
#include "TourFixture.h"

#include "core/AppError.h"
#include "definitions/TourRules.h"
#include "definitions/TourStore.h"
#include "support/RecordingPrompt.h"

#include <functional>

namespace {

// The tour the window's acceptance makes: two start times, three checkpoints, in order.
TourDocument nightTour() {
    // fewestPoints is left unset, so comparisons also cover a tour without a minimum.
    TourDocument tour;
    tour.number = 3;
    tour.name = QStringLiteral("Gece Turu");
    tour.earlyStart = QTime(0, 10);
    tour.lateStart = QTime(0, 15);
    tour.earlyEnd = QTime(0, 0);
    tour.lateEnd = QTime(0, 0);
    tour.shortestPatrol = QTime(0, 20);
    tour.longestPatrol = QTime(1, 30);
    tour.pointCount = 3;
    tour.inOrder = true;
    // 14:00 stands before 08:00, so a store that sorted the times would not give this tour back.
    tour.startTimes = {QTime(14, 0), QTime(8, 0)};
    // pointCount has to equal the number of entries here. Point 0 carries the name YOK without a
    // definition, and the last entry has no longest time, which must come back as null and not as
    // midnight.
    tour.checkpoints = {{1, 7, QStringLiteral("Kapı"), QTime(0, 0), QTime(0, 5)},
                        {2, 0, QStringLiteral("YOK"), QTime(0, 0), QTime(0, 0)},
                        {3, 9, QStringLiteral("Şömine"), QTime(0, 1), QTime()}};
    return tour;
}

class TourStoreTest : public TourTest {
protected:
    void SetUp() override {
        TourTest::SetUp();
        // Guard 7 shares its number with checkpoint 7, so a lookup by SICIL that forgot TIP could
        // read Bekçi for Kapı. Checkpoint 40000 is defined, so its refusal comes from the number
        // range and not from a missing definition.
        define(1, 7, QStringLiteral("Bekçi"));
        define(2, 7, QStringLiteral("Kapı"));
        define(2, 9, QStringLiteral("Şömine"));
        define(2, 40000, QStringLiteral("Uzak"));
        store = std::make_unique<TourStore>(data());
    }
    void TearDown() override {
        // The store was built on data(), so it goes before the base fixture.
        store.reset();
        TourTest::TearDown();
    }
    std::unique_ptr<TourStore> store;
};

TEST_F(TourStoreTest, ASavedTourReadsBackWholeWithStartTimesInTheOrderGiven) {
    EXPECT_FALSE(store->find(3));
    store->save(nightTour());
    const std::optional<TourDocument> read = store->find(3);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, nightTour());
    EXPECT_EQ(committedRows(), (QStringList{"TUR 3", "TUR1 3:1", "TUR1 3:2", "TUR1 3:3",
                                            "TUR2 3:14:00:00.0000", "TUR2 3:08:00:00.0000"}));
    // A listing carries the tours' own values but not their checkpoints; find is needed for those.
    const QList<TourDocument> listed = store->list();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().name, QStringLiteral("Gece Turu"));
    EXPECT_TRUE(listed.first().checkpoints.isEmpty());
}

TEST_F(TourStoreTest, ASaveReplacesTheTourItsStartTimesAndItsCheckpoints) {
    store->save(nightTour());
    TourDocument other = nightTour();
    other.number = 4;
    store->save(other);
    TourDocument smaller = nightTour();
    smaller.name.clear();
    smaller.fewestPoints = 1;
    smaller.pointCount = 1;
    smaller.inOrder = false;
    smaller.startTimes = {QTime(22, 30)};
    // A position may lie above pointCount: one checkpoint at position 5 fits a count of 1, since
    // the count is compared with the number of entries.
    smaller.checkpoints = {{5, 9, QStringLiteral("Şömine"), QTime(), QTime()}};
    store->save(smaller);
    // Had old rows been kept, positions 1 to 3 or the times 14:00 and 08:00 would still turn up
    // here.
    EXPECT_EQ(store->find(3), smaller);
    EXPECT_EQ(store->find(4), other) << "the other tour is left alone";
}

TEST_F(TourStoreTest, ARefusedTourChangesNothing) {
    store->save(nightTour());
    const QStringList before = committedRows();
    // Each change breaks one thing in an otherwise valid tour. A count of -1 is reported for its
    // range, not for differing from the three checkpoints, so the range is checked first. The name
    // limit counts characters: seventeen Turkish letters are refused as 17, though they take 34
    // bytes in UTF-8.
    const struct {
        const char* what;
        std::function<void(TourDocument&)> change;
        const char* message;
    } cases[] = {
        {"number", [](TourDocument& t) { t.number = 32768; },
         "Tur numarası 0 ile 32767 arasında olmalıdır (32768 yazıldı)."},
        {"name", [](TourDocument& t) { t.name = QStringLiteral("Şşşşşşşşşşşşşşşşş"); },
         "Tur adı en fazla 16 karakter olabilir (17 karakter yazıldı)."},
        {"negative count", [](TourDocument& t) { t.pointCount = -1; },
         "Nokta sayısı 0 ile 32767 arasında olmalıdır (-1 yazıldı)."},
        {"count", [](TourDocument& t) { t.pointCount = 2; },
         "Turun nokta sayısı 2, ama 3 kontrol noktası verildi."},
        {"no start time", [](TourDocument& t) { t.startTimes.append(QTime()); },
         "Devriye başlangıç saati boş bırakılamaz: saati yazın ya da satırı silin."},
        {"position twice", [](TourDocument& t) { t.checkpoints[2].position = 1; },
         "1. sıra iki kez verildi."},
        {"position 0", [](TourDocument& t) { t.checkpoints[0].position = 0; },
         "Kontrol noktasının sırası 1 ile 32767 arasında olmalıdır (0 yazıldı)."},
        {"a guard", [](TourDocument& t) { t.checkpoints[1].point = 8; },
         "8 numaralı kontrol noktası tanımlı değil (2. sıra)."},
        {"too large", [](TourDocument& t) { t.checkpoints[1].point = 40000; },
         "40000 numaralı kontrol noktası tura eklenemez: tur noktaları 0 ile 32767 arasındaki "
         "numaraları alır."},
    };
    for (const auto& c : cases) {
        TourDocument tour = nightTour();
        // Renamed before the change, so that a TUR row written ahead of the refusal would differ
        // from the saved one.
        tour.name = QStringLiteral("Değişti");
        c.change(tour);
        try {
            store->save(tour);
            ADD_FAILURE() << "saved with " << c.what;
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.what;
        }
        EXPECT_EQ(committedRows(), before) << c.what;
        // committedRows shows what other connections see; this read, on the program's own
        // connection, would also show changes left uncommitted.
        EXPECT_EQ(store->find(3), nightTour()) << c.what;
    }
}

TEST_F(TourStoreTest, ADeletionTakesTheWholeTourOrNothing) {
    store->save(nightTour());
    TourDocument other = nightTour();
    other.number = 4;
    store->save(other);
    const QStringList before = committedRows();

    // The checkpoints cannot go: the start times deleted before them come back.
    exec(QStringLiteral("CREATE EXCEPTION TUR1_KILITLI 'Tur noktalari kilitli'"));
    // Raises the exception on a deletion from TUR1, which stops remove partway. The exception has
    // to exist before the trigger that names it.
    exec(QStringLiteral("CREATE TRIGGER TUR1_KILIT FOR TUR1 BEFORE DELETE AS "
                        "BEGIN EXCEPTION TUR1_KILITLI; END"));
    try {
        store->remove(3);
        ADD_FAILURE() << "deleted past the trigger";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Tur silinemedi: ")))
            << error.message().toStdString();
    }
    EXPECT_EQ(committedRows(), before);
    EXPECT_EQ(store->find(3), nightTour()) << "nothing is left half deleted on the connection";

    exec(QStringLiteral("DROP TRIGGER TUR1_KILIT"));
    // remove gives back the tour it deleted, whole with its start times and checkpoints.
    EXPECT_EQ(store->remove(3), nightTour());
    EXPECT_FALSE(store->find(3));
    EXPECT_EQ(store->find(4), other);
    // A missing tour is an error for remove, while find merely comes back empty.
    try {
        store->remove(3);
        ADD_FAILURE() << "deleted a tour that is gone";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("3 numaralı tur tanımlı değil."));
    }
}

TEST_F(TourStoreTest, TheDeletionIsAskedWithNoAsTheDefault) {
    // The answer is set before the question is asked. The default stays No whichever answer
    // follows, and of the two answers Yes alone confirms.
    for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
        RecordingPrompt prompt;
        prompt.reply(answer);
        EXPECT_EQ(TourRules::confirmDeletion(prompt), answer == PromptAnswer::Yes);
        ASSERT_EQ(prompt.shown.size(), 1);
        EXPECT_EQ(prompt.shown[0].text,
                  QStringLiteral("Bu Turu silmeyi seçtiniz!!!\nGeri "
                                 "dönülemez olarak silmeyi onaylıyor musunuz?"));
        EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Silme"));
        EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
        EXPECT_EQ(prompt.defaults, (QList<PromptAnswer>{PromptAnswer::No}));
    }
}

} // namespace
