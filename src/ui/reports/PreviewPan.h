#pragma once

#include <QPoint>

// Dragging the page picture with the left button: the page follows the mouse
// at half its speed, and only once it moved more than a few pixels in a
// direction since the last scroll in that direction, so a shaky hand does not
// jiggle the page.
class PreviewPan {
public:
    // Moves of this many pixels or less in a direction do not scroll in it.
    static constexpr int Dead = 7;
    // The remembered point after a press outside the page picture.
    static constexpr QPoint Forgotten{-10, -10};

    // A press outside the page picture forgets the start; a left press on it
    // starts panning from `point`.
    void press(const QPoint& point, bool onPage, bool leftButton);
    // A move while the left button is held: the amount to take from each scroll
    // position (dx ÷ 2 and dy ÷ 2, truncating), zero in a direction that moved
    // `Dead` pixels or less; the remembered point follows only in the
    // directions that scrolled.
    QPoint move(const QPoint& point);
    void release() { panning_ = false; }

    bool panning() const { return panning_; }
    QPoint remembered() const { return remembered_; }

private:
    QPoint remembered_ = Forgotten;
    bool panning_ = false;
};
