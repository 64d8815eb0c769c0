// The desktop program's entry point: one instance per user and home, Turkish
// formats, the splash while the windows are built, then the message loop.
#include "SingleInstance.h"
#include "TFrSplash.h"
#include "TFrmAna.h"
#include "TerminationSignalWatcher.h"
#include "VardelonApplication.h"
#include "core/AppError.h"
#include "core/AppInfo.h"
#include "core/TurkishFormat.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"
#include "ui/components/VardelonLogo.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <memory>

namespace {

QIcon applicationIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128, 256})
        icon.addPixmap(VardelonLogo::icon(side));
    return icon;
}

// The splash is made before the main window, whose workspace keeps it for the
// About command; an error before the loop hides it first.
void runProgram(VardelonApplication& app, QPointer<TFrSplash>& splash) {
    // First of all: a second start must end before it creates a window or
    // reads the configuration.
    SingleInstance instance(SingleInstance::defaultKey());
    if (instance.acquire() == SingleInstance::Outcome::AlreadyRunning)
        return;

    // The title is what the operator sees (task bar, window captions); the
    // application name stays the program's file name, which names no folder
    // and no settings of its own.
    QApplication::setApplicationDisplayName(ApplicationTitle());
    // The task bar matches the window to the desktop menu's entry by this name,
    // and shows the icon the menu shows.
    QApplication::setDesktopFileName(QStringLiteral("vardelon"));
    QApplication::setWindowIcon(applicationIcon());
    ApplyTurkishFormatSettings();

    splash = new TFrSplash;
    splash->showAtStartup();

    // Before the database client is prepared: it keeps the handlers in force
    // then and gives them back after it attached (see FirebirdSignals).
    TerminationSignalWatcher termination;
    FirebirdEnvironment::prepare();
    auto mainWindow = std::make_unique<TFrmAna>();
    mainWindow->workspace().keepWindow(splash.data());
    FrZData = new TFrZData(&app);
    FrZData->setPrompt(&mainWindow->prompt());
    QObject::connect(&instance, &SingleInstance::raiseRequested, mainWindow.get(),
                     &TFrmAna::bringToFront);
    QObject::connect(&termination, &TerminationSignalWatcher::terminationRequested,
                     mainWindow.get(), &QWidget::close);
    mainWindow->showMaximized();
    // Stay-on-top is the window manager's to enforce; without one the new
    // main window would cover the splash for its last second.
    if (splash->isVisible()) {
        splash->raise();
        splash->repaint();
    }

    app.exec();
    mainWindow.reset();
    delete splash;
}

// A stay-on-top splash would cover the error box.
void showStartupError(TFrSplash* splash, const QString& text) {
    if (splash)
        splash->hide();
    QMessageBox::critical(nullptr, ApplicationTitle(), text);
}

} // namespace

int main(int argc, char** argv) {
    VardelonApplication app(argc, argv);
    QPointer<TFrSplash> splash;
    try {
        runProgram(app, splash);
    } catch (const AppError& error) {
        showStartupError(splash, error.message());
    } catch (const std::exception& error) {
        showStartupError(splash, QString::fromLocal8Bit(error.what()));
    }
    delete splash;
    return 0;
}
