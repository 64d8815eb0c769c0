/*
 * RecordAutoRepeat is driven by hand: press, tick and release are called directly and the timer's
 * interval is read, so no test waits for real time. Records supplies the two callbacks, one that
 * moves forward and one that tells whether the last record is reached.
 */
#include "core/RecordAutoRepeat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A data set of `count` records moved forward by the repeat; records the timer
// interval seen at each move.
struct Records {
    explicit Records(int count) : count(count) {}
    int count;
    int current = 1;
    int moves = 0;
    RecordAutoRepeat::Move next() {
        // Both closures point back to this object, so it must outlive the repeat that calls them;
        // the tests declare it first.
        return [this] {
            // Counted even when the position cannot advance, so a move at the end still shows.
            ++moves;
            if (current < count)
                ++current;
        };
    }
    RecordAutoRepeat::AtEnd atEnd() {
        return [this] { return current == count; };
    }
};

} // namespace

TEST(RecordAutoRepeat, ShortClickMovesExactlyOnce) {
    Records records(100);
    RecordAutoRepeat repeat;
    repeat.press(records.next(), records.atEnd());
    EXPECT_EQ(records.current, 2);
    EXPECT_TRUE(repeat.isRepeating());
    repeat.release();
    EXPECT_FALSE(repeat.isRepeating());
    EXPECT_EQ(records.moves, 1);
}

TEST(RecordAutoRepeat, WaitsHalfASecondThenRepeatsEveryFiftyMilliseconds) {
    Records records(100);
    RecordAutoRepeat repeat;
    repeat.press(records.next(), records.atEnd());
    EXPECT_EQ(repeat.timer().interval(), 500);
    repeat.tick();
    EXPECT_EQ(repeat.timer().interval(), 50);
    EXPECT_EQ(records.current, 3);
    repeat.tick();
    EXPECT_EQ(repeat.timer().interval(), 50);
    EXPECT_TRUE(repeat.isRepeating());
}

TEST(RecordAutoRepeat, HoldingReachesTheEndOfOneHundredRecordsAndStops) {
    Records records(100);
    RecordAutoRepeat repeat;
    repeat.press(records.next(), records.atEnd());
    int ticks = 0;
    // The bound of 1000 ends the loop if the repeat never stops, giving a failure instead of a
    // hang.
    while (repeat.isRepeating() && ticks < 1000) {
        repeat.tick();
        ++ticks;
    }
    EXPECT_EQ(records.current, 100);
    EXPECT_FALSE(repeat.isRepeating());
    // One move at once, then one per tick until the last record: 500 ms plus
    // 97 × 50 ms of holding.
    EXPECT_EQ(ticks, 98);
    EXPECT_EQ(records.moves, 99);
}

TEST(RecordAutoRepeat, PressAtTheEndMovesOnceWithoutRepeating) {
    // With one record the end is reached from the start: the press still calls the move once, but
    // no repeat follows.
    Records records(1);
    RecordAutoRepeat repeat;
    repeat.press(records.next(), records.atEnd());
    EXPECT_EQ(records.moves, 1);
    EXPECT_FALSE(repeat.isRepeating());
}

TEST(RecordAutoRepeat, ANewPressRestartsWithTheFirstDelay) {
    Records records(100);
    RecordAutoRepeat repeat;
    repeat.press(records.next(), records.atEnd());
    repeat.tick();
    repeat.release();
    repeat.press(records.next(), records.atEnd());
    EXPECT_EQ(repeat.timer().interval(), 500);
    // Two presses and one tick make three moves.
    EXPECT_EQ(records.moves, 3);
}
