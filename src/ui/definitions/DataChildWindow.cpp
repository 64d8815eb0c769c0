/*
 * Ties the window's show, activate and close events to its datasets and to the workspace state it
 * shares with other windows.
 */
#include "DataChildWindow.h"

#include "storage/DataSource.h"
#include "storage/Dataset.h"
#include "storage/DatasetTools.h"
#include "ui/app/Workspace.h"
#include "ui/components/StandardErrorBox.h"

#include <QCloseEvent>
#include <QShowEvent>

DataChildWindow::DataChildWindow(QWidget* parent) : QWidget(parent) {}

DataChildWindow::~DataChildWindow() {
    // Destroyed without a close (the main window deleted it): nothing of the
    // shared state may point at it afterwards.
    releaseSharedState();
}

void DataChildWindow::FormActivate() {
    // Remembered even without a workspace; releaseSharedState later compares it with what the
    // source holds.
    published_ = mainDataset();
    if (!workspace_)
        return;
    if (DataSource* source = workspace_->ActiveDataSource())
        source->setDataset(published_);
    std::function<void(QObject*)> routine = searchRoutine();
    if (routine)
        workspace_->setSearchHandler(this, std::move(routine));
    else
        workspace_->clearSearchHandler();
    workspace_->clearActivePreview();
}

void DataChildWindow::FormShow() {
    FormActivate();
    openDatasets();
}

void DataChildWindow::openDatasets() {
    if (Dataset* dataset = mainDataset())
        dataset->open();
}

void DataChildWindow::FormClose() {
    // Comes first because it may throw: the window then stays open with its shared state still in
    // place.
    CloseWindowDatasets(this);
    releaseSharedState();
    if (workspace_)
        workspace_->forgetWindow(this);
}

void DataChildWindow::releaseSharedState() {
    if (!workspace_)
        return;
    DataSource* source = workspace_->ActiveDataSource();
    // Another window may have been activated since, and its dataset must not be cleared.
    if (source && published_ && source->dataset() == published_)
        source->setDataset(nullptr);
    workspace_->releaseSearchHandler(this);
}

void DataChildWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example on restoring a minimised window.
    if (shown_ || event->spontaneous())
        return;
    // Set before FormShow, so a failed opening is not repeated at the next showing.
    shown_ = true;
    StandardErrorBox::run(this, [this] { FormShow(); });
}

void DataChildWindow::closeEvent(QCloseEvent* event) {
    // An error has already been shown when this returns false; ignoring the event keeps the window
    // open.
    if (StandardErrorBox::run(this, [this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
}
