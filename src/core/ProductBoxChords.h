#pragma once

#include <QString>

// The hidden product description box opens only after two arming shortcuts,
// pressed in either order; once armed, the showing shortcut works every time.
class ProductBoxChords {
public:
    enum class Chord { ArmFirst, ArmSecond, Show };

    // The shortcut of each chord, in the form QKeySequence reads.
    static QString shortcut(Chord chord);

    // Records `chord`; true when the product box is to be shown now.
    bool press(Chord chord);

    bool firstArmed() const { return first_; }
    bool secondArmed() const { return second_; }

private:
    bool first_ = false;
    bool second_ = false;
};
