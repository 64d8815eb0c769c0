#pragma once

#include "ReportPreview.h"
#include "definitions/LastPostedTip.h"
#include "reporting/ReportDocument.h"
#include "storage/DataSource.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QWidget>
#include <functional>
#include <memory>

class DefinitionFinder;
class TFrmPerSec;
class TourFinder;

// What the main window and its child windows share, owned by the main window.
// A child window writes it when it is shown or activated and takes back what it
// set when it closes; the main window's toolbars follow the change signals.
//
// It also keeps the single instance of each child window kind that the menu
// opens: created on first use, found again while it exists, forgotten when it
// closes or is freed.
class Workspace : public QObject {
    Q_OBJECT
public:
    // What F3 ("Ara") runs, with the action as sender.
    using SearchRoutine = std::function<void(QObject* sender)>;

    explicit Workspace(QObject* parent = nullptr);
    ~Workspace() override;

    // The record toolbar and the navigator act on this data source's dataset.
    DataSource* ActiveDataSource() const { return ActiveDataSource_; }
    void setActiveDataSource(DataSource* source);

    // Empty when the active window has no search.
    const SearchRoutine& SearchHandler() const { return SearchHandler_; }
    // `owner` is the window the routine belongs to, so that its closing takes
    // back only its own search.
    void setSearchHandler(const QObject* owner, SearchRoutine routine);
    void clearSearchHandler();
    // Clears the search when `owner` set it; returns whether it did.
    bool releaseSearchHandler(const QObject* owner);

    // The active report preview and its report (print and export act on them);
    // both are forgotten when the preview's widget is destroyed. The workspace
    // shares the report only while its preview is active, so the pages go with
    // the last preview that shows them.
    ReportPreview* ActivePreview() const;
    const std::shared_ptr<const ReportDocument>& ActiveReport() const { return ActiveReport_; }
    void setActivePreview(ReportPreview* preview, std::shared_ptr<const ReportDocument> report);
    void clearActivePreview();
    // A preview tells the report toolbar which page it shows after it paged by itself.
    void announcePreviewPage(int pageNumber);
    // A preview's keyboard asks for the toolbar's zoom step ("Büyüt" when `in`,
    // else "Küçült"), which runs only while that button is enabled.
    void requestPreviewZoom(bool in);

    // The default report period, day counts: the program's own around the
    // start, or the one the operator chose for a report last.
    double ReportDateFrom() const { return ReportDateFrom_; }
    double ReportDateTo() const { return ReportDateTo_; }
    enum class PeriodOrigin { Start, Chosen };
    void setReportPeriod(double from, double to, PeriodOrigin origin = PeriodOrigin::Chosen);
    // Whether the period is one the operator chose rather than the start's.
    bool reportPeriodChosen() const { return reportPeriodChosen_; }

    // A window that shows no data, search or report of its own becomes active:
    // no other window's dataset, search or preview stays the active one.
    void leaveNothingActive();

    // FindDefinition and its FoundSicil and FoundTip, for every window that
    // searches the definitions; made at the first request.
    DefinitionFinder* definitionFinder();
    // The tour search and its FoundTurNo, kept for the whole run; made at the
    // first request.
    TourFinder* tourFinder();

    // The selection window "Seçim", made at the first request and kept for the
    // rest of the run, so every report that limits itself to picks finds the
    // same picks and window; the caller narrows it to a kind and shows it.
    TFrmPerSec* selectionWindow();

    // The kind of the definition saved last in the TOM definition window; it
    // outlives the window for the whole run.
    LastPostedTip& lastPostedTip() { return lastPostedTip_; }

    // The serial port the serial probe windows use.
    QSerialPort* serialPort() const { return serialPort_; }
    void setSerialPort(QSerialPort* port);

    // The open window of a kind; nullptr while there is none.
    template <class Window> Window* window() const {
        return qobject_cast<Window*>(windows_.value(kindOf<Window>()).data());
    }
    // The open window of a kind, or a new one from `create`, which is kept.
    template <class Window, class Create> Window* singleWindow(Create create) {
        if (Window* open = window<Window>())
            return open;
        Window* made = create();
        keepWindow(made);
        return made;
    }
    // Keeps a window made elsewhere as the single one of its kind.
    template <class Window> void keepWindow(Window* window) {
        windows_.insert(kindOf<Window>(), window);
    }
    // The window is closing: the next request for its kind makes a new one.
    void forgetWindow(const QWidget* window);

signals:
    void activeDataSourceChanged(DataSource* source);
    void searchHandlerChanged();
    void activePreviewChanged();
    void previewPageShown(int pageNumber);
    void previewZoomRequested(bool in);
    void reportPeriodChanged();
    void serialPortChanged();

private:
    template <class Window> static QByteArray kindOf() {
        return QByteArray(Window::staticMetaObject.className());
    }
    void previewDestroyed();

    QPointer<DataSource> ActiveDataSource_;
    SearchRoutine SearchHandler_;
    const QObject* searchOwner_ = nullptr;
    ReportPreview* ActivePreview_ = nullptr;
    QPointer<QWidget> previewWidget_;
    std::shared_ptr<const ReportDocument> ActiveReport_;
    double ReportDateFrom_ = 0;
    double ReportDateTo_ = 0;
    bool reportPeriodChosen_ = false;
    QPointer<QSerialPort> serialPort_;
    QHash<QByteArray, QPointer<QWidget>> windows_;
    DefinitionFinder* definitionFinder_ = nullptr;
    QPointer<TFrmPerSec> selectionWindow_;
    TourFinder* tourFinder_ = nullptr;
    LastPostedTip lastPostedTip_;
};
