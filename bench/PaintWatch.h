#pragma once

#include <QEvent>
#include <QObject>

// Installed as an event filter on a widget: whether it has been painted since
// `painted` was cleared, for the benchmarks that time a window to its first paint.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};
