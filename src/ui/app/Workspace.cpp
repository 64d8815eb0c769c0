/*
 * Holds the state that windows share and emits a change signal after storing a new value, so a
 * slot already reads the new state. Most setters return early when nothing changed, which keeps
 * the followers quiet. Search and preview can be taken back singly or together through
 * leaveNothingActive, and the finders and the selection window are made on first request.
 */
#include "Workspace.h"

#include "storage/DataSource.h"
#include "ui/definitions/DefinitionFinder.h"
#include "ui/definitions/TFrmPerSec.h"
#include "ui/definitions/TourFinder.h"

Workspace::Workspace(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("Workspace"));
}

// The selection window has no parent widget (it outlives every window that
// opens it), so it is freed here.
Workspace::~Workspace() {
    delete selectionWindow_;
}

void Workspace::setActiveDataSource(DataSource* source) {
    if (ActiveDataSource_ == source)
        return;
    ActiveDataSource_ = source;
    emit activeDataSourceChanged(source);
}

void Workspace::setSearchHandler(const QObject* owner, SearchRoutine routine) {
    // Tested before the move below empties routine. An empty routine also drops the owner.
    searchOwner_ = routine ? owner : nullptr;
    SearchHandler_ = std::move(routine);
    emit searchHandlerChanged();
}

void Workspace::clearSearchHandler() {
    const bool had = bool(SearchHandler_);
    SearchHandler_ = nullptr;
    searchOwner_ = nullptr;
    if (had)
        emit searchHandlerChanged();
}

bool Workspace::releaseSearchHandler(const QObject* owner) {
    // If window B has replaced window A's search, A's closing gets false here and B's search
    // stays.
    if (!SearchHandler_ || searchOwner_ != owner)
        return false;
    clearSearchHandler();
    return true;
}

ReportPreview* Workspace::ActivePreview() const {
    return previewWidget_ ? ActivePreview_ : nullptr;
}

void Workspace::setActivePreview(ReportPreview* preview,
                                 std::shared_ptr<const ReportDocument> report) {
    // A preview without a widget is stored as no preview at all, since the widget's lifetime is
    // what guards the interface pointer.
    QWidget* widget = preview ? preview->previewWidget() : nullptr;
    if (ActivePreview() == preview && previewWidget_ == widget && ActiveReport_ == report)
        return;
    // Without this, the later destruction of the previous widget would clear the preview that
    // replaced it.
    if (previewWidget_)
        disconnect(previewWidget_, &QObject::destroyed, this, &Workspace::previewDestroyed);
    ActivePreview_ = widget ? preview : nullptr;
    previewWidget_ = widget;
    ActiveReport_ = widget ? std::move(report) : nullptr;
    if (widget)
        connect(widget, &QObject::destroyed, this, &Workspace::previewDestroyed);
    emit activePreviewChanged();
}

void Workspace::clearActivePreview() {
    setActivePreview(nullptr, nullptr);
}

void Workspace::previewDestroyed() {
    // The widget is gone; the interface behind it must not be called any more.
    ActivePreview_ = nullptr;
    previewWidget_ = nullptr;
    ActiveReport_ = nullptr;
    emit activePreviewChanged();
}

void Workspace::announcePreviewPage(int pageNumber) {
    emit previewPageShown(pageNumber);
}

void Workspace::requestPreviewZoom(bool in) {
    emit previewZoomRequested(in);
}

void Workspace::setReportPeriod(double from, double to, PeriodOrigin origin) {
    // Recorded even when the dates are equal: choosing exactly the start's period marks it as
    // chosen but emits no signal.
    reportPeriodChosen_ = origin == PeriodOrigin::Chosen;
    if (ReportDateFrom_ == from && ReportDateTo_ == to)
        return;
    ReportDateFrom_ = from;
    ReportDateTo_ = to;
    emit reportPeriodChanged();
}

void Workspace::leaveNothingActive() {
    clearSearchHandler();
    // The data source itself stays active; only its dataset is taken away.
    if (DataSource* source = ActiveDataSource())
        source->setDataset(nullptr);
    clearActivePreview();
}

DefinitionFinder* Workspace::definitionFinder() {
    if (!definitionFinder_)
        definitionFinder_ = new DefinitionFinder(this);
    return definitionFinder_;
}

TourFinder* Workspace::tourFinder() {
    if (!tourFinder_)
        tourFinder_ = new TourFinder(this);
    return tourFinder_;
}

TFrmPerSec* Workspace::selectionWindow() {
    // The pointer turns null if the window is destroyed elsewhere, and the next request then makes
    // a new one.
    if (!selectionWindow_)
        selectionWindow_ = new TFrmPerSec;
    return selectionWindow_;
}

void Workspace::setSerialPort(QSerialPort* port) {
    if (serialPort_ == port)
        return;
    serialPort_ = port;
    emit serialPortChanged();
}

void Workspace::forgetWindow(const QWidget* window) {
    for (auto entry = windows_.begin(); entry != windows_.end();) {
        // Entries whose window has already been destroyed are swept out along with the closing
        // one. erase returns the next entry, so the loop advances only in the other branch.
        if (entry.value() == window || entry.value().isNull())
            entry = windows_.erase(entry);
        else
            ++entry;
    }
}
