#include "PreviewWindows.h"

#include "ReportPageView.h"
#include "TFrmPrev.h"
#include "ui/app/TFrmAna.h"
#include "ui/components/TreeImages.h"

#include <QMdiSubWindow>

int PreviewWindows::reportImage(ReportKind kind) {
    return TreeImages::GuardReportWindow + int(kind);
}

TFrmPrev* PreviewWindows::show(TFrmAna& main, std::shared_ptr<const ReportDocument> report,
                               int image, int tag) {
    const QString caption = report ? report->title() : QString();
    auto* window = new TFrmPrev(main.workspace(), std::move(report));
    QMdiSubWindow* frame = main.mdiArea()->addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // Restoring returns to the size the frame had before it was minimised.
    frame->resize(TFrmPrev::DesignSize);
    frame->showMinimized();
    window->setWindowTitle(caption);
    const QIcon icon = TreeImages::icon(image);
    window->setWindowIcon(icon);
    frame->setWindowIcon(icon);
    window->setProperty("tag", tag);
    window->preview()->setZoom(OpeningZoom);
    frame->showNormal();
    window->show();
    main.mdiArea()->setActiveSubWindow(frame);
    // Activating the frame makes the window the active preview; an area that
    // was already on this frame does not say so again.
    window->FormActivate();
    return window;
}
