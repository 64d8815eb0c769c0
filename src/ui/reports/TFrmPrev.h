#pragma once

#include "PreviewPan.h"
#include "reporting/ReportDocument.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class ReportPageView;
class Workspace;

// The report preview window, an MDI child: its page view `Pre` fills it. While
// it is active the main window's report toolbar acts on it through the
// workspace; it adds the keyboard commands and panning with the mouse. It shares
// the report's pages, which go when the last preview of them closes.
class TFrmPrev : public QWidget {
    Q_OBJECT
public:
    // The window's size as it opens, its frame included in the MDI area.
    static constexpr QSize DesignSize{625, 517};

    TFrmPrev(Workspace& workspace, std::shared_ptr<const ReportDocument> report,
             QWidget* parent = nullptr);
    ~TFrmPrev() override;

    ReportPageView* preview() const { return Pre; }
    const std::shared_ptr<const ReportDocument>& report() const { return report_; }
    const PreviewPan& pan() const { return pan_; }

    // The window became the active one: the toolbar acts on its preview, and no
    // dataset or search of another window stays active.
    void FormActivate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormClose();
    // Runs the command of a key of the preview's table; false for other keys.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void PreMouseDown(QMouseEvent* event);
    void PreMouseMove(QMouseEvent* event);
    void PreMouseUp();
    bool onPage(const QPoint& point) const;
    void showPointerCursor(bool onPagePicture);
    void holdScreenCursor(bool hold);

    QPointer<Workspace> workspace_;
    std::shared_ptr<const ReportDocument> report_;
    ReportPageView* Pre = nullptr;
    PreviewPan pan_;
    bool screenCursorHeld_ = false;
};
