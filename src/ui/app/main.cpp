// The desktop program's entry point: one instance per user and home, Turkish
// formats, the splash while the windows are built, then the message loop.
#include "TFrmAna.h"
#include "SingleInstance.h"
#include "TFrSplash.h"
#include "TerminationSignalWatcher.h"
#include "VardelonApplication.h"
#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/TurkishFormat.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

namespace {

void runProgram(VardelonApplication& app) {
    // First of all: a second start must end before it creates a window or
    // reads the configuration.
    SingleInstance instance(SingleInstance::defaultKey());
    if (instance.acquire() == SingleInstance::Outcome::AlreadyRunning)
        return;

    // The title is what the operator sees (task bar, window captions); the
    // application name stays the program's file name, which names no folder
    // and no settings of its own.
    QApplication::setApplicationDisplayName(ApplicationTitle());
    ApplyTurkishFormatSettings();

    FrSplash = new TFrSplash;
    FrSplash->showAtStartup();

    // Before the database client is prepared: it keeps the handlers in force
    // then and gives them back after it attached (see FirebirdSignals).
    TerminationSignalWatcher termination;
    FirebirdEnvironment::prepare();
    auto mainWindow = std::make_unique<TFrmAna>();
    FrZData = new TFrZData(&app);
    FrZData->setPrompt(&mainWindow->prompt());
    QObject::connect(&instance, &SingleInstance::raiseRequested, mainWindow.get(),
                     &TFrmAna::bringToFront);
    QObject::connect(&termination, &TerminationSignalWatcher::terminationRequested,
                     mainWindow.get(), &QWidget::close);
    mainWindow->showMaximized();
    // Stay-on-top is the window manager's to enforce; without one the new
    // main window would cover the splash for its last second.
    if (FrSplash->isVisible()) {
        FrSplash->raise();
        FrSplash->repaint();
    }

    app.exec();
    mainWindow.reset();
    delete FrSplash;
    FrSplash = nullptr;
}

// A stay-on-top splash would cover the error box.
void showStartupError(const QString& text) {
    if (FrSplash)
        FrSplash->hide();
    QMessageBox::critical(nullptr, ApplicationTitle(), text);
}

} // namespace

int main(int argc, char** argv) {
    VardelonApplication app(argc, argv);
    try {
        runProgram(app);
    } catch (const AppError& error) {
        showStartupError(error.message());
    } catch (const std::exception& error) {
        showStartupError(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
