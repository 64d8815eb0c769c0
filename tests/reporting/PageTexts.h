#pragma once

#include "reporting/PreparedReport.h"

#include <vector>

// What a prepared page shows, band by band, for the tests of the layouts.
class PageTexts {
public:
    // The texts of `band` on `page`, in painting order.
    static std::vector<TextRun> of(const PreparedPage& page, BandKind band);
    // The first run showing exactly `text`, or nullptr.
    static const TextRun* find(const std::vector<TextRun>& runs, const QString& text);
};
