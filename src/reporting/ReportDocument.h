#pragma once

#include "PreparedReport.h"

#include <QString>
#include <memory>

// A prepared report as the preview, printing and the exports see it: its title
// (the preview's caption and the proposed file name), its tag (the bit set of
// the export formats offered) and its pages. The pages are shared, read-only,
// between a preview and whatever writes them out; they go when the last holder
// lets them go.
class ReportDocument {
public:
    // Every report layout of the program offers every format but the two text ones.
    static constexpr int kDefaultTag = 767;
    // A report opened from a saved file: printed, never saved or exported again.
    static constexpr int kLoadedReportTag = 1011;

    ReportDocument(QString title, int tag, std::shared_ptr<const PreparedReport> pages);
    ReportDocument(QString title, int tag, PreparedReport pages);

    const QString& title() const { return title_; }
    int tag() const { return tag_; }
    bool isLoaded() const { return tag_ == kLoadedReportTag; }
    const PreparedReport& pages() const { return *pages_; }
    std::shared_ptr<const PreparedReport> sharedPages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_->pages.size()); }

private:
    QString title_;
    int tag_;
    std::shared_ptr<const PreparedReport> pages_;
};
