/*
 * Builds a band empty and hands back each label it appends, for the caller to finish in place.
 */
#include "ReportBand.h"

ReportBand::ReportBand(BandKind kind, int heightUnits) : kind_(kind), heightUnits_(heightUnits) {}

Label& ReportBand::addLabel(const QRect& rect, const FontSpec& font, int alignment) {
    Label& label = labels_.emplace_back();
    label.rect = rect;
    label.font = font;
    label.alignment = alignment;
    return label;
}
