/*
 * Turns mouse moves during a drag into scroll amounts, each axis on its own.
 */
#include "PreviewPan.h"

#include <cstdlib>

void PreviewPan::press(const QPoint& point, bool onPage, bool leftButton) {
    if (!onPage) {
        remembered_ = Forgotten;
        return;
    }
    if (!leftButton)
        return;
    remembered_ = point;
    panning_ = true;
}

QPoint PreviewPan::move(const QPoint& point) {
    if (!panning_)
        return {};
    QPoint scroll;
    const int dx = point.x() - remembered_.x();
    const int dy = point.y() - remembered_.y();
    // A dx of 9 scrolls 4 and restarts from here; a dx of 7 keeps the old point, so slow moves add
    // up.
    if (std::abs(dx) > Dead) {
        scroll.setX(dx / 2);
        remembered_.setX(point.x());
    }
    if (std::abs(dy) > Dead) {
        scroll.setY(dy / 2);
        remembered_.setY(point.y());
    }
    return scroll;
}
