/*
 * Lays a text run out with QTextLayout on a one-pixel image whose resolution makes one pixel equal
 * one unit, so the measured positions need no conversion. lines() first breaks the text and adds
 * up the line heights, because the top of a centred or bottom-aligned block is known only once the
 * whole height is. It then gives each line that has visible text its anchor point, alignment and
 * advances.
 */
#include "MetafileTextLayout.h"

#include "TextMeasurer.h"

#include <QTextLayout>
#include <cmath>

namespace {
constexpr int kUnitsPerMetre = 1000 * kUnitsPerMm;
// About 3.53 units a point, so fontHeight() gives -35 for a 10 point font.
constexpr double kUnitsPerPoint = 25.4 * kUnitsPerMm / 72.0;

quint16 alignOf(int alignment) {
    if (alignment & Qt::AlignHCenter)
        return MetafileTextAlign::kCentre;
    if (alignment & Qt::AlignRight)
        return MetafileTextAlign::kRight;
    return MetafileTextAlign::kLeft;
}

int anchorX(const QRect& rect, quint16 align) {
    if (align == MetafileTextAlign::kCentre)
        return rect.left() + rect.width() / 2;
    // QRect::right() is left + width - 1, so the edge is computed from the width: left 100 and
    // width 50 give 150.
    if (align == MetafileTextAlign::kRight)
        return rect.left() + rect.width();
    return rect.left();
}

int blockTop(const QRect& rect, int alignment, double height) {
    if (alignment & Qt::AlignVCenter)
        return rect.top() + static_cast<int>(std::lround((rect.height() - height) / 2));
    if (alignment & Qt::AlignBottom)
        return rect.top() + static_cast<int>(std::lround(rect.height() - height));
    return rect.top();
}

// The advance of each UTF-16 unit of `line` from `start` on, `length` of them,
// rounded so that their sum stays on the measured positions.
std::vector<int> advancesOf(const QTextLine& line, int start, int length) {
    std::vector<int> advances;
    advances.reserve(static_cast<std::size_t>(length));
    long previous = std::lround(line.cursorToX(start));
    for (int i = 1; i <= length; ++i) {
        const long x = std::lround(line.cursorToX(start + i));
        advances.push_back(static_cast<int>(std::max(0L, x - previous)));
        previous = std::max(previous, x);
    }
    return advances;
}

struct BrokenLine {
    QString text;
    double top;
    std::vector<int> advances;
};
} // namespace

MetafileTextLayout::MetafileTextLayout() : device_(1, 1, QImage::Format_ARGB32) {
    device_.setDotsPerMeterX(kUnitsPerMetre);
    device_.setDotsPerMeterY(kUnitsPerMetre);
}

int MetafileTextLayout::fontHeight(const FontSpec& font) {
    return -static_cast<int>(std::lround(font.pointSize * kUnitsPerPoint));
}

std::vector<MetafileTextLine> MetafileTextLayout::lines(const TextRun& run) const {
    QString text = run.text;
    // QTextLayout breaks lines at this separator and not at '\n'. One character replaces one, so
    // the layout's positions still index text.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font = TextMeasurer::toQFont(run.font);
    QImage* device = &device_;
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode((run.alignment & Qt::TextWordWrap) ? QTextOption::WordWrap
                                                          : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(run.rect.width());
    layout.endLayout();

    std::vector<BrokenLine> broken;
    double height = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString part = text.mid(line.textStart(), line.textLength());
        // Trailing blanks would shift centred and right-aligned text. A line left empty is not
        // drawn, but its height still counts below, which keeps blank lines as gaps.
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        if (!part.isEmpty())
            broken.push_back(
                {part, height, advancesOf(line, line.textStart(), static_cast<int>(part.size()))});
        height += line.height();
    }

    const quint16 align = alignOf(run.alignment);
    const int top = blockTop(run.rect, run.alignment, height);
    std::vector<MetafileTextLine> lines;
    for (BrokenLine& line : broken)
        lines.push_back(
            {std::move(line.text),
             QPoint(anchorX(run.rect, align), top + static_cast<int>(std::lround(line.top))), align,
             std::move(line.advances)});
    return lines;
}
