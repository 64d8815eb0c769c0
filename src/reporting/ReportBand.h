#pragma once

#include "BandElements.h"

#include <deque>
#include <functional>

// One band of a layout. The layout keeps references to the labels it adds and
// sets their texts from its "need data" callback; a deque keeps them valid.
class ReportBand {
public:
    ReportBand(BandKind kind, int heightUnits);

    BandKind kind() const { return kind_; }
    int heightUnits() const { return heightUnits_; }
    // A layout may reshape a band between rows (a one-line message in place of rows).
    void setHeightUnits(int heightUnits) { heightUnits_ = heightUnits; }

    Label& addLabel(const QRect& rect, const FontSpec& font,
                    int alignment = Qt::AlignLeft | Qt::AlignTop);
    void addLine(const BandLine& line) { lines_.push_back(line); }
    void addFrame(const BandFrame& frame) { frames_.push_back(frame); }
    void addPicture(const BandPicture& picture) { pictures_.push_back(picture); }

    std::deque<Label>& labels() { return labels_; }
    const std::deque<Label>& labels() const { return labels_; }
    // Mutable for layouts that draw a rule on some rows only.
    std::vector<BandLine>& lines() { return lines_; }
    const std::vector<BandLine>& lines() const { return lines_; }
    const std::vector<BandFrame>& frames() const { return frames_; }
    const std::vector<BandPicture>& pictures() const { return pictures_; }

    // A band that can grow takes the height its auto-size labels need.
    void setCanGrow(bool canGrow) { canGrow_ = canGrow; }
    bool canGrow() const { return canGrow_; }
    // The band starts on a new page unless the page holds nothing but its headers.
    void setStartsNewPage(bool startsNewPage) { startsNewPage_ = startsNewPage; }
    bool startsNewPage() const { return startsNewPage_; }
    // Asked before each print; false skips the band this time.
    void setBeforePrint(std::function<bool()> hook) { beforePrint_ = std::move(hook); }
    bool shouldPrint() const { return !beforePrint_ || beforePrint_(); }

private:
    BandKind kind_;
    int heightUnits_;
    bool canGrow_ = false;
    bool startsNewPage_ = false;
    std::function<bool()> beforePrint_;
    std::deque<Label> labels_;
    std::vector<BandLine> lines_;
    std::vector<BandFrame> frames_;
    std::vector<BandPicture> pictures_;
};
