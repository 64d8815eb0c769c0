/*
 * Filters a page's primitives down to the text runs of one band and looks a run up by exact text.
 */
#include "PageTexts.h"

std::vector<TextRun> PageTexts::of(const PreparedPage& page, BandKind band) {
    // Runs are copied, so the result outlives the page.
    std::vector<TextRun> out;
    for (const Primitive& primitive : page.primitives)
        if (const auto* run = std::get_if<TextRun>(&primitive); run && run->origin.band == band)
            out.push_back(*run);
    return out;
}

// The pointer refers into `runs`, so the caller must keep that vector alive and unchanged.
const TextRun* PageTexts::find(const std::vector<TextRun>& runs, const QString& text) {
    for (const TextRun& run : runs)
        if (run.text == text)
            return &run;
    return nullptr;
}
