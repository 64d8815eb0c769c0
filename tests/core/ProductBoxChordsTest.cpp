/*
 * Key chords are replayed against ProductBoxChords, which keeps track of two arming steps and
 * reports on each press whether the box is to be shown. The steps may come in either order, and
 * arming lasts for later presses.
 */
#include "core/ProductBoxChords.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Chord = ProductBoxChords::Chord;

struct ChordCase {
    const char* name;
    std::vector<Chord> presses;
    // What each press of the showing chord reported, in order.
    std::vector<bool> shows;
};

} // namespace

TEST(ProductBoxChords, ShowsOnlyWhenBothStepsAreArmed) {
    // In the last row the first two Show presses fail, with no step and then one step armed. The
    // next two succeed, and pressing ArmFirst again does not disarm, so the final one succeeds
    // too.
    const std::vector<ChordCase> cases{
        {"show alone", {Chord::Show}, {false}},
        {"show before arming", {Chord::Show, Chord::ArmFirst, Chord::ArmSecond}, {false}},
        {"first step only", {Chord::ArmFirst, Chord::Show}, {false}},
        {"second step only", {Chord::ArmSecond, Chord::Show, Chord::Show}, {false, false}},
        {"first then second", {Chord::ArmFirst, Chord::ArmSecond, Chord::Show}, {true}},
        {"second then first", {Chord::ArmSecond, Chord::ArmFirst, Chord::Show}, {true}},
        {"every time once armed",
         {Chord::Show, Chord::ArmFirst, Chord::Show, Chord::ArmSecond, Chord::Show, Chord::Show,
          Chord::ArmFirst, Chord::Show},
         {false, false, true, true, true}},
    };
    for (const ChordCase& c : cases) {
        // A new object for each row keeps arming from leaking into the next.
        ProductBoxChords chords;
        std::vector<bool> shows;
        for (Chord chord : c.presses) {
            const bool show = chords.press(chord);
            if (chord == Chord::Show)
                shows.push_back(show);
            else
                EXPECT_FALSE(show) << c.name;
        }
        EXPECT_EQ(shows, c.shows) << c.name;
    }
}

TEST(ProductBoxChords, Shortcuts) {
    EXPECT_EQ(ProductBoxChords::shortcut(Chord::ArmFirst), "Shift+Ctrl+W");
    EXPECT_EQ(ProductBoxChords::shortcut(Chord::ArmSecond), "Ctrl+Alt+T");
    EXPECT_EQ(ProductBoxChords::shortcut(Chord::Show), "Shift+Ctrl+Y");
}
