#pragma once

#include "BenchSupport.h"
#include "core/LogFolder.h"
#include "storage/TFrZData.h"
#include "ui/app/TFrmAna.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>

// The main window of a benchmark that times a window from its menu command:
// the offscreen display unless another is set, the window shown with its run
// started (databases opened on a data module of its own, the log folder set).
class BenchMainWindow {
public:
    static void useOffscreenDisplay() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    BenchMainWindow() {
        FrZData = new TFrZData;
        window_ = new TFrmAna;
        window_->showMaximized();
        while (LogFolder.isEmpty())
            QCoreApplication::processEvents();
    }
    ~BenchMainWindow() {
        delete window_;
        delete FrZData;
        FrZData = nullptr;
    }
    BenchMainWindow(const BenchMainWindow&) = delete;
    BenchMainWindow& operator=(const BenchMainWindow&) = delete;

    TFrmAna& window() { return *window_; }
    // The menu item of that object name; the benchmark ends when there is none.
    QAction& menuItem(const char* name) {
        auto* item = window_->findChild<QAction*>(QString::fromLatin1(name));
        if (!item)
            benchFail(QStringLiteral("no menu item ") + QString::fromLatin1(name));
        return *item;
    }

private:
    TFrmAna* window_;
};
