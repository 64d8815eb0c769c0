/*
 * Shows one report in a page view and turns keys and mouse drags into paging, scrolling and zoom
 * requests. Events of the view and its viewport arrive through an event filter, go to the key
 * table or to the pan state, and end as calls on the view. Activation registers the view and its
 * document with the workspace; closing takes that back if it is still this window's. The
 * application-wide override cursor is shared state, so a flag pairs each set with one restore, and
 * release, close and destruction drop it.
 */
#include "TFrmPrev.h"

#include "PreviewCommands.h"
#include "ReportPageView.h"
#include "storage/DataSource.h"
#include "ui/app/Workspace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

TFrmPrev::TFrmPrev(Workspace& workspace, std::shared_ptr<const ReportDocument> report,
                   QWidget* parent)
    : QWidget(parent), workspace_(&workspace), report_(std::move(report)) {
    setObjectName(QStringLiteral("FrmPrev"));
    resize(DesignSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Pre = new ReportPageView(this);
    Pre->setDocument(report_);
    layout->addWidget(Pre);
    Pre->viewport()->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is down, and the open hand would not
    // appear on hovering.
    Pre->viewport()->setMouseTracking(true);
    Pre->installEventFilter(this);
    setFocusProxy(Pre);
}

TFrmPrev::~TFrmPrev() {
    // The page view outlives this body; its last events are not this window's.
    Pre->removeEventFilter(this);
    Pre->viewport()->removeEventFilter(this);
    // The override cursor belongs to the whole application; a window destroyed in mid-drag would
    // otherwise leave the closed hand behind.
    holdScreenCursor(false);
}

void TFrmPrev::FormActivate() {
    // A QPointer turns null when its object is deleted, so the window can outlast the workspace.
    if (!workspace_)
        return;
    workspace_->setActivePreview(Pre, report_);
    workspace_->clearSearchHandler();
    if (DataSource* source = workspace_->ActiveDataSource())
        source->setDataset(nullptr);
}

void TFrmPrev::FormClose() {
    // Another preview may have become active meanwhile; only this one's is taken back.
    if (workspace_ && workspace_->ActivePreview() == Pre)
        workspace_->clearActivePreview();
    holdScreenCursor(false);
}

void TFrmPrev::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TFrmPrev::keyPressEvent(QKeyEvent* event) {
    if (!FormKeyDown(event->key(), event->modifiers()))
        QWidget::keyPressEvent(event);
}

bool TFrmPrev::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    ReportPageView& view = *Pre;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    switch (key) {
    case Qt::Key_PageUp:
        // The number is not clamped here: PageUp on page 1 asks for page 0, so the range is left
        // to `showPage`.
        view.showPage(view.pageNumber() - 1);
        break;
    case Qt::Key_PageDown:
        view.showPage(view.pageNumber() + 1);
        break;
    case Qt::Key_End:
        view.showPage(view.pageCount());
        break;
    case Qt::Key_Home:
        view.showPage(1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // With an increment of 10, Left scrolls by -10 and Right by 10.
        const int step = view.scrollBar(Qt::Horizontal).increment;
        PreviewCommands::scrollBy(view, Qt::Horizontal, key == Qt::Key_Left ? -step : step);
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = view.scrollBar(Qt::Vertical).increment;
        PreviewCommands::scrollBy(view, Qt::Vertical, key == Qt::Key_Up ? -step : step);
        break;
    }
    case Qt::Key_Plus:
    case Qt::Key_Minus:
        // Only the keypad's plus and minus zoom; the same signs on the main keys stay unhandled.
        if (!keypad)
            return false;
        if (workspace_)
            workspace_->requestPreviewZoom(key == Qt::Key_Plus);
        break;
    default:
        return false;
    }
    if (workspace_)
        workspace_->announcePreviewPage(view.pageNumber());
    return true;
}

bool TFrmPrev::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Pre && event->type() == QEvent::KeyPress) {
        // The scroll area would page and scroll by itself; the window's table rules.
        auto* key = static_cast<QKeyEvent*>(event);
        // False lets the view handle the key itself, so only keys of the table are taken from it.
        return FormKeyDown(key->key(), key->modifiers());
    }
    if (watched != Pre->viewport())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        PreMouseDown(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        PreMouseMove(static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        PreMouseUp();
        return true;
    default:
        return false;
    }
}

bool TFrmPrev::onPage(const QPoint& point) const {
    return Pre->pageNumber() > 0 && Pre->pageRect().contains(point);
}

void TFrmPrev::PreMouseDown(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const bool page = onPage(point);
    pan_.press(point, page, event->button() == Qt::LeftButton);
    if (pan_.panning() && page)
        Pre->viewport()->setCursor(Qt::ClosedHandCursor);
    else
        showPointerCursor(page);
}

void TFrmPrev::PreMouseMove(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Off the page nothing scrolls, but the pan is not released: it goes on if the pointer returns
    // with the button still down.
    if (!onPage(point)) {
        showPointerCursor(false);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton) || !pan_.panning()) {
        showPointerCursor(true);
        return;
    }
    const QPoint scroll = pan_.move(point);
    // The view scrolls against the sign of the pan: a value of 12 scrolls by -12.
    if (scroll.x() != 0)
        PreviewCommands::scrollBy(*Pre, Qt::Horizontal, -scroll.x());
    if (scroll.y() != 0)
        PreviewCommands::scrollBy(*Pre, Qt::Vertical, -scroll.y());
    Pre->viewport()->setCursor(Qt::ClosedHandCursor);
    holdScreenCursor(true);
}

void TFrmPrev::PreMouseUp() {
    pan_.release();
    holdScreenCursor(false);
    showPointerCursor(onPage(Pre->viewport()->mapFromGlobal(QCursor::pos())));
}

// One widget shows both the grey surround and the page picture, so the cursor
// follows the pointer: the normal one beside the page, the open hand on it.
void TFrmPrev::showPointerCursor(bool onPagePicture) {
    Pre->viewport()->setCursor(onPagePicture ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

// While dragging, the closed hand stays whatever the pointer passes over.
void TFrmPrev::holdScreenCursor(bool hold) {
    // Qt stacks override cursors. Each drag move calls this with true, and without the check one
    // restore would not undo them all.
    if (hold == screenCursorHeld_)
        return;
    screenCursorHeld_ = hold;
    if (hold)
        QApplication::setOverrideCursor(Qt::ClosedHandCursor);
    else
        QApplication::restoreOverrideCursor();
}
