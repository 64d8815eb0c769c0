#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "storage/Dataset.h"
#include "ui/app/Workspace.h"

class QObject;

// An MDI child window over datasets. It tells the main window which dataset the
// record toolbar and navigator act on and what F3 searches, through the
// workspace it was given, and takes back what it set when it closes.
//
// The main window calls FormActivate whenever the window's subwindow becomes
// active. The first showing does the same and opens the datasets. Closing
// closes the datasets; when a changed row cannot be posted the error is shown
// and the window stays open with the row kept. A window without a workspace
// (a tool, a test of the window alone) shares nothing.
class DataChildWindow : public QWidget {
    Q_OBJECT
public:
    explicit DataChildWindow(QWidget* parent = nullptr);
    ~DataChildWindow() override;

    void setWorkspace(Workspace* workspace) { workspace_ = workspace; }
    Workspace* workspace() const { return workspace_; }

    // Points the workspace's ActiveDataSource at mainDataset(), sets its
    // SearchHandler to the window's search (or clears it), clears its
    // ActivePreview and ActiveReport.
    virtual void FormActivate();
    // The dataset the record toolbar acts on while this window is active.
    virtual Dataset* mainDataset() const = 0;

protected:
    // First showing: FormActivate, then openDatasets.
    virtual void FormShow();
    // Closes the window's datasets (throws AppError when a changed row cannot be
    // posted), then clears ActiveDataSource's dataset and SearchHandler when they
    // are this window's, and the workspace forgets the window.
    virtual void FormClose();
    // Opens the datasets the window shows; by default the main dataset.
    virtual void openDatasets();
    // The window's F3 search; empty when it has none.
    virtual std::function<void(QObject* sender)> searchRoutine() { return {}; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void releaseSharedState();

    QPointer<Workspace> workspace_;
    bool shown_ = false;
    // The dataset this window last gave ActiveDataSource; kept here because the
    // destructor cannot ask the subclass any more.
    QPointer<Dataset> published_;
};
