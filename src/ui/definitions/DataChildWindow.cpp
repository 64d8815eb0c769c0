#include "DataChildWindow.h"

#include "storage/Dataset.h"
#include "storage/DatasetTools.h"
#include "ui/app/SharedState.h"
#include "ui/components/StandardErrorBox.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QShowEvent>

namespace {

// SearchHandler wrapped with its owner, so a closing window clears the search
// only while it is still its own.
struct OwnedSearch {
    const DataChildWindow* owner;
    std::function<void(QObject*)> routine;
    void operator()(QObject* sender) const { routine(sender); }
};

DataSource& activeDataSource() {
    // The main window sets it at its first showing; a window opened without one
    // (tests, tools) gets a data source of its own so the contract still holds.
    if (!ActiveDataSource)
        ActiveDataSource = new DataSource(QCoreApplication::instance());
    return *ActiveDataSource;
}

bool searchIsOf(const DataChildWindow* window) {
    const OwnedSearch* search = SearchHandler.target<OwnedSearch>();
    return search && search->owner == window;
}

} // namespace

DataChildWindow::DataChildWindow(QWidget* parent) : QWidget(parent) {}

DataChildWindow::~DataChildWindow() {
    // Destroyed without a close (the main window deleted it): nothing of the
    // shared state may point at it afterwards.
    releaseSharedState();
}

void DataChildWindow::FormActivate() {
    published_ = mainDataset();
    activeDataSource().setDataset(published_);
    std::function<void(QObject*)> routine = searchRoutine();
    if (routine)
        SearchHandler = OwnedSearch{this, std::move(routine)};
    else
        SearchHandler = nullptr;
    ActivePreview = nullptr;
    ActiveReport = nullptr;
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
    CloseWindowDatasets(this);
    releaseSharedState();
}

void DataChildWindow::releaseSharedState() {
    if (ActiveDataSource && published_ && ActiveDataSource->dataset() == published_)
        ActiveDataSource->setDataset(nullptr);
    if (searchIsOf(this))
        SearchHandler = nullptr;
}

void DataChildWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_ || event->spontaneous())
        return;
    shown_ = true;
    StandardErrorBox::run(this, [this] { FormShow(); });
}

void DataChildWindow::closeEvent(QCloseEvent* event) {
    if (StandardErrorBox::run(this, [this] { FormClose(); }))
        event->accept();
    else
        event->ignore();
}
