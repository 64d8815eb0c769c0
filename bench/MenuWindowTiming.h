#pragma once

#include "BenchMainWindow.h"
#include "BenchSupport.h"
#include "PaintWatch.h"
#include "core/LogFolder.h"
#include "storage/TFrZData.h"
#include "ui/app/TFrmAna.h"

#include <QAction>
#include <QApplication>
#include <QList>
#include <QMdiSubWindow>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

// A child window timed from its menu command to its first paint, on the
// benchmark's main window (BenchMainWindow).
class MenuWindowTiming {
public:
    TFrmAna& window() { return main_.window(); }

    // From the menu command `item` to the first paint of every widget
    // `watched` names in the child window it opened; `inspect` looks at the
    // window, which is then closed (the next round makes it anew).
    template <class Child>
    double firstPaintMs(const char* item, const std::function<QList<QWidget*>(Child&)>& watched,
                        const std::function<void(Child&)>& inspect) {
        QAction* action = &main_.menuItem(item);
        std::vector<std::unique_ptr<PaintWatch>> watches;
        Child* child = nullptr;
        const double ms = timeMs([&] {
            action->trigger();
            child = main_.window().workspace().window<Child>();
            if (!child)
                benchFail(QStringLiteral("the menu command opened no window"));
            for (QWidget* widget : watched(*child)) {
                watches.push_back(std::make_unique<PaintWatch>());
                widget->installEventFilter(watches.back().get());
            }
            while (!allPainted(watches))
                QCoreApplication::processEvents();
        });
        inspect(*child);
        child->parentWidget()->close();
        while (main_.window().workspace().window<Child>())
            QCoreApplication::processEvents();
        return ms;
    }

private:
    static bool allPainted(const std::vector<std::unique_ptr<PaintWatch>>& watches) {
        for (const auto& watch : watches)
            if (!watch->painted)
                return false;
        return true;
    }

    BenchMainWindow main_;
};
