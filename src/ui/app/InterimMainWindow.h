#pragma once

#include "ui/components/MessageBoxPrompt.h"

#include <QMainWindow>

class QLabel;
class QMdiArea;
class TFrSec;

// The program's main window until the full MDI window with its tree and
// toolbars takes its place: the application title, an MDI area for the child
// windows, the settings and About commands, and the start-up and shutdown
// order of a run (read the configuration and open the databases on the first
// showing; save, close the child windows and commit on closing).
class InterimMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit InterimMainWindow(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdiArea_; }
    OperatorPrompt& prompt() { return prompt_; }

    // Restores the window from minimised, raises and activates it (a later
    // start of the program asked for it).
    void bringToFront();

public slots:
    void FormShow();
    void Tanmlar1Click();
    void Hakknda1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void showDatabaseLocation();

    MessageBoxPrompt prompt_;
    QMdiArea* mdiArea_ = nullptr;
    QLabel* databaseLabel_ = nullptr;
    TFrSec* FrSec = nullptr;
    bool shownOnce_ = false;
};
