/*
 * Turns a page's primitives, in page order, into canvas calls, the drawer itself being the visitor
 * whose overloads std::visit picks from. Text, lines and frames build a key for each object they
 * need and pass it to use(), which keeps the selected object or swaps in a new one. freeIndex()
 * hands out table entries from used_, whose final size goes to the canvas when the file is
 * finished. A drawer serves one page, since draw() leaves selected_ naming objects it has deleted.
 */
#include "MetafilePageDrawer.h"

#include <algorithm>

namespace {
QString fontKey(const FontSpec& font) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(font.family, QString::number(font.pointSize), QString::number(font.bold),
             QString::number(font.italic));
}
} // namespace

// Entries below firstObjectIndex() start as taken and are not freed, so no object is created
// there.
MetafilePageDrawer::MetafilePageDrawer(MetafileCanvas& canvas, const MetafileTextLayout& layout)
    : canvas_(canvas), layout_(layout),
      used_(static_cast<std::size_t>(canvas.firstObjectIndex()), true) {}

QByteArray MetafilePageDrawer::file(MetafileCanvas& canvas, const PreparedPage& page) {
    const MetafileTextLayout layout;
    MetafilePageDrawer drawer(canvas, layout);
    return canvas.finish(drawer.draw(page));
}

int MetafilePageDrawer::draw(const PreparedPage& page) {
    for (const Primitive& primitive : page.primitives)
        std::visit(*this, primitive);
    for (Selected& selected : selected_)
        if (selected.index >= 0)
            canvas_.deleteObject(selected.index);
    return static_cast<int>(used_.size());
}

int MetafilePageDrawer::freeIndex() {
    const auto free = std::find(used_.begin(), used_.end(), false);
    if (free != used_.end()) {
        *free = true;
        return static_cast<int>(free - used_.begin());
    }
    used_.push_back(true);
    return static_cast<int>(used_.size() - 1);
}

// The old object is deleted only after the new one is selected, because a metafile must not delete
// an object in use. If the first index is 1, font, pen and brush take 1, 2 and 3; a second pen
// takes 4 and frees 2 for the next object.
void MetafilePageDrawer::use(Kind kind, const QString& key,
                             const std::function<void(int)>& create) {
    Selected& selected = selected_[kind];
    if (selected.index >= 0 && selected.key == key)
        return;
    const int index = freeIndex();
    create(index);
    canvas_.selectObject(index);
    if (selected.index >= 0) {
        canvas_.deleteObject(selected.index);
        used_[static_cast<std::size_t>(selected.index)] = false;
    }
    selected = {index, key};
}

void MetafilePageDrawer::usePen(const QColor& colour, int widthUnits) {
    const QString key = widthUnits > 0 ? QStringLiteral("%1/%2").arg(colour.name()).arg(widthUnits)
                                       : QStringLiteral("none");
    use(Pen, key, [&](int index) { canvas_.createPen(index, colour, widthUnits); });
}

void MetafilePageDrawer::operator()(const TextRun& run) {
    const std::vector<MetafileTextLine> lines = layout_.lines(run);
    if (lines.empty())
        return;
    use(Font, fontKey(run.font), [&](int index) { canvas_.createFont(index, run.font); });
    if (run.colour != textColour_) {
        canvas_.setTextColour(run.colour);
        textColour_ = run.colour;
    }
    for (const MetafileTextLine& line : lines) {
        if (line.align != textAlign_) {
            canvas_.setTextAlign(line.align | MetafileTextAlign::kTop);
            textAlign_ = line.align;
        }
        canvas_.textOut(line, run.rect);
    }
}

void MetafilePageDrawer::operator()(const LineRun& run) {
    // Width 0 selects the "none" pen, which suits a borderless frame but would hide a line, hence
    // at least one unit.
    usePen(run.colour, std::max(run.widthUnits, 1));
    canvas_.moveTo(run.from);
    canvas_.lineTo(run.to);
}

void MetafilePageDrawer::operator()(const FrameRun& run) {
    usePen(run.colour, run.widthUnits);
    const QString key = run.fill.isValid() ? run.fill.name() : QStringLiteral("hollow");
    use(Brush, key, [&](int index) { canvas_.createBrush(index, run.fill); });
    canvas_.rectangle(run.rect);
}

void MetafilePageDrawer::operator()(const PictureRun& run) {
    canvas_.picture(run.rect, run.image);
}
