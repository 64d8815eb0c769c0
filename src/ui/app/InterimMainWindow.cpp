/*
 * Drives a run of the program from the first showing of the window to its closing. The first show
 * event queues FormShow, which reads the configuration and then opens the databases; if that
 * fails, the error is shown and the application ends. The settings command passes the dialog's
 * values to SettingsConfirmation, together with callbacks that look for open child windows, close
 * them and reopen the databases. Closing the window saves the configuration, closes the child
 * windows and commits the main database, in that order.
 */
#include "InterimMainWindow.h"

#include "TFrSec.h"
#include "TFrSplash.h"
#include "core/AppConfig.h"
#include "core/AppInfo.h"
#include "core/SettingsConfirmation.h"
#include "storage/TFrZData.h"
#include "ui/components/StandardErrorBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <cstdio>

namespace {

// A test starting the program as a process reads these lines to know where it is.
void announce(const char* line) {
    if (qEnvironmentVariableIsSet("VARDELON_ANNOUNCE")) {
        std::printf("%s\n", line);
        // Output to a pipe is buffered in blocks; without the flush the waiting process would not
        // see the line until much later.
        std::fflush(stdout);
    }
}

} // namespace

InterimMainWindow::InterimMainWindow(QWidget* parent) : QMainWindow(parent), prompt_(this) {
    setObjectName(QStringLiteral("FrmAna"));
    setWindowTitle(ApplicationTitle());
    resize(1150, 734);
    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MdiArea"));
    setCentralWidget(mdiArea_);
    databaseLabel_ = new QLabel(this);
    databaseLabel_->setObjectName(QStringLiteral("LbVeriTabani"));
    statusBar()->addWidget(databaseLabel_, 1);
    buildMenu();
}

void InterimMainWindow::buildMenu() {
    QMenu* settings = menuBar()->addMenu(QStringLiteral("Ayarlar"));
    settings->setObjectName(QStringLiteral("Ayarlar1"));
    QAction* definitions = settings->addAction(QStringLiteral("Tanımlar"));
    definitions->setObjectName(QStringLiteral("Tanmlar1"));
    connect(definitions, &QAction::triggered, this, &InterimMainWindow::Tanmlar1Click);

    QMenu* info = menuBar()->addMenu(QStringLiteral("Bilgi"));
    info->setObjectName(QStringLiteral("Bilgi1"));
    QAction* about = info->addAction(QStringLiteral("Hakkında"));
    about->setObjectName(QStringLiteral("Hakknda1"));
    connect(about, &QAction::triggered, this, &InterimMainWindow::Hakknda1Click);
}

void InterimMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events also arrive when the window is shown again after being hidden or minimised; the
    // flag keeps those from opening the databases a second time.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // Queued, so the window is on screen while the databases open.
    QMetaObject::invokeMethod(this, &InterimMainWindow::FormShow, Qt::QueuedConnection);
}

void InterimMainWindow::FormShow() {
    setWindowTitle(ApplicationTitle());
    // Must come before OpenDatabases, which takes the database location from AppConfig.VeriTabani.
    ReadConfig();
    const std::optional<QString> error =
        StandardErrorBox::errorOf([] { FrZData->OpenDatabases(); });
    if (error) {
        // Without its databases the program cannot run: show why and end. The
        // splash stays on top and would hide the box.
        if (FrSplash)
            FrSplash->hide();
        StandardErrorBox::show(this, *error);
        // Queued, so FormShow returns before the application is told to end. The exit code is 0 on
        // this path too.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        return;
    }
    showDatabaseLocation();
    announce("ready");
}

void InterimMainWindow::closeEvent(QCloseEvent* event) {
    WriteConfig();
    // Child windows close before the commit, so anything they still write to ZCon while closing is
    // included in it. FrZData is nullptr until start-up creates it, hence the test inside the
    // lambda.
    mdiArea_->closeAllSubWindows();
    StandardErrorBox::run(this, [] {
        if (FrZData)
            FrZData->commitMain();
    });
    event->accept();
}

void InterimMainWindow::Tanmlar1Click() {
    StandardErrorBox::run(this, [this] {
        // Created on first use and then kept as a child of this window; reuse is possible because
        // the dialog reloads its fields at each showing.
        if (!FrSec)
            FrSec = new TFrSec(this);
        if (FrSec->exec() != QDialog::Accepted)
            return;
        SettingsConfirmation confirmation(
            prompt_, [this] { return !mdiArea_->subWindowList().isEmpty(); },
            [this] { mdiArea_->closeAllSubWindows(); }, [] { FrZData->OpenDatabases(); });
        confirmation.confirm(FrSec->values());
        // The location may have changed, so the label is rebuilt from AppConfig. An exception from
        // confirm() skips this line and the label keeps its old text.
        showDatabaseLocation();
    });
}

void InterimMainWindow::Hakknda1Click() {
    if (!FrSplash)
        FrSplash = new TFrSplash;
    FrSplash->showForAbout();
}

void InterimMainWindow::bringToFront() {
    // Clears just the minimised bit and keeps the others: a window that was maximised before
    // (Minimized | Maximized) becomes Maximized | Active and does not shrink to its normal size.
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
    announce("raised");
}

void InterimMainWindow::showDatabaseLocation() {
    // Plain joining, as for the log database, so VeriTabani has to end with its separator:
    // "/data/" gives "/data/Vardelon2_1.gdb".
    databaseLabel_->setText(QStringLiteral("Veritabanı: ") + AppConfig.VeriTabani + MainDbName);
}
