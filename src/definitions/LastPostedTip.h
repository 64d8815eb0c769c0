#pragma once

// The TIP of the last definition saved in the definition window during this run
// (0 until the first save), from which a new definition takes its kind. It
// outlives the window: the desktop program keeps it in its workspace and hands
// it to every window it opens; vardelon-cli keeps a fresh one (0) per command.
class LastPostedTip {
public:
    int value() const { return tip_; }
    // Called after a definition is saved.
    void remember(int tip) { tip_ = tip; }

private:
    int tip_ = 0;
};
