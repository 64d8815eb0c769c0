#include "MetafileTextLayout.h"

#include "TextMeasurer.h"

#include <QTextLayout>
#include <cmath>

namespace {
constexpr int kUnitsPerMetre = 1000 * kUnitsPerMm;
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

std::vector<int> advancesOf(const QString& text, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<int> advances;
    if (!line.isValid())
        return advances;
    long previous = 0;
    for (int i = 1; i <= text.size(); ++i) {
        const long x = std::lround(line.cursorToX(i));
        advances.push_back(static_cast<int>(std::max(0L, x - previous)));
        previous = std::max(previous, x);
    }
    return advances;
}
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
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    const QFont font = TextMeasurer::toQFont(run.font);
    QImage* device = &device_;
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode((run.alignment & Qt::TextWordWrap) ? QTextOption::WordWrap
                                                          : QTextOption::ManualWrap);
    layout.setTextOption(option);
    std::vector<std::pair<QString, double>> broken;
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(run.rect.width());
        QString part = text.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && (part.back().isSpace() || part.back() == QChar::LineSeparator))
            part.chop(1);
        broken.emplace_back(part, height);
        height += line.height();
    }
    layout.endLayout();

    const quint16 align = alignOf(run.alignment);
    const int top = blockTop(run.rect, run.alignment, height);
    std::vector<MetafileTextLine> lines;
    for (const auto& [part, offset] : broken) {
        if (part.isEmpty())
            continue;
        lines.push_back(
            {part, QPoint(anchorX(run.rect, align), top + static_cast<int>(std::lround(offset))),
             align, advancesOf(part, font, device)});
    }
    return lines;
}
