/*
 * Works out the whole list of sheets first, then paints them one after another through a single
 * painter, so range, copies and collation are settled before the device is touched.
 */
#include "PrintedPages.h"

#include "PagePainter.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {

// The report's sheet, the longer side across for a landscape report.
QPageLayout sheetLayout(const PageSetup& setup) {
    // QPageSize gets the sheet upright and the orientation turns it: 297 × 210 mm goes in as 210 ×
    // 297 with Landscape.
    const QSizeF portrait(std::min(setup.widthMm(), setup.heightMm()),
                          std::max(setup.widthMm(), setup.heightMm()));
    QPageLayout layout(QPageSize(portrait, QPageSize::Millimeter),
                       setup.isLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The report draws its own margins; the device's minimum ones do not apply.
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

} // namespace

std::vector<int> PrintedPages::order(const PrintRequest& request, int pageCount) {
    const int first = std::max(request.firstPage, 1);
    const int last = std::min(request.lastPage, pageCount);
    const int copies = std::max(request.copies, 1);
    std::vector<int> pages;
    if (first > last)
        return pages;
    // Pages 1 to 3 in two copies give 0, 1, 2, 0, 1, 2 collated and 0, 0, 1, 1, 2, 2 otherwise.
    const int outer = request.collate ? copies : 1;
    const int inner = request.collate ? 1 : copies;
    for (int round = 0; round < outer; ++round)
        for (int page = first; page <= last; ++page)
            pages.insert(pages.end(), static_cast<std::size_t>(inner), page - 1);
    return pages;
}

bool PrintedPages::print(const PreparedReport& report, const PrintRequest& request,
                         QPagedPaintDevice& device) {
    const std::vector<int> pages = order(request, static_cast<int>(report.pages.size()));
    // Nothing to print counts as success, and the device is left as it was.
    if (pages.empty())
        return true;
    device.setPageLayout(sheetLayout(report.setup));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double scale = PagePainter::pixelsPerUnit(device.logicalDpiX());
    for (std::size_t index = 0; index < pages.size(); ++index) {
        // begin() has already opened the first sheet; a newPage() before it would put out a blank
        // one.
        if (index > 0 && !device.newPage())
            return false;
        PagePainter::paint(painter, report.pages[static_cast<std::size_t>(pages[index])], scale);
    }
    return painter.end();
}
