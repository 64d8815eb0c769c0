#include "VardelonLogo.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QColor Navy(16, 42, 84);
const QColor Steel(58, 96, 150);
const QColor Accent(236, 170, 40);

void paintBackground(QPainter& p, const QRectF& r) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0.0, Steel);
    sky.setColorAt(1.0, Navy);
    p.fillRect(r, sky);
    // A thin accent line along the bottom, like a patrol route.
    p.setPen(QPen(Accent, qMax(1.0, r.height() * 0.015)));
    p.drawLine(QPointF(r.left(), r.bottom() - r.height() * 0.08),
               QPointF(r.right(), r.bottom() - r.height() * 0.08));
}

// A handheld probe touching a round tag, with the touch drawn as three arcs.
void paintProbe(QPainter& p, const QRectF& area) {
    const qreal u = area.height();
    p.save();
    p.translate(area.center());
    p.rotate(-35);
    QPainterPath body;
    body.addRoundedRect(QRectF(-0.09 * u, -0.36 * u, 0.18 * u, 0.56 * u), 0.06 * u, 0.06 * u);
    p.setPen(QPen(Qt::white, qMax(1.0, u * 0.012)));
    p.setBrush(QColor(230, 236, 245));
    p.drawPath(body);
    p.setBrush(Accent);
    p.drawEllipse(QPointF(0, -0.22 * u), 0.035 * u, 0.035 * u);
    p.setBrush(QColor(120, 130, 145));
    p.drawRect(QRectF(-0.03 * u, 0.2 * u, 0.06 * u, 0.1 * u));
    p.restore();

    const QPointF tag = area.center() + QPointF(0.27 * u, 0.3 * u);
    QRadialGradient metal(tag, 0.08 * u);
    metal.setColorAt(0.0, QColor(250, 250, 250));
    metal.setColorAt(1.0, QColor(150, 155, 165));
    p.setBrush(metal);
    p.setPen(QPen(Qt::white, qMax(1.0, u * 0.01)));
    p.drawEllipse(tag, 0.08 * u, 0.08 * u);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Accent, qMax(1.0, u * 0.012)));
    for (int i = 1; i <= 3; ++i) {
        const qreal radius = 0.08 * u + i * 0.05 * u;
        p.drawArc(QRectF(tag.x() - radius, tag.y() - radius, 2 * radius, 2 * radius), 10 * 16,
                  70 * 16);
    }
}

void paintWords(QPainter& p, const QRectF& r) {
    QFont title(QStringLiteral("Sans Serif"));
    title.setBold(true);
    int titleSize = qMax(8, int(r.height() * 0.26));
    title.setPixelSize(titleSize);
    // The name must fit the space beside the picture at every size.
    while (titleSize > 6 &&
           QFontMetricsF(title).horizontalAdvance(QStringLiteral("Vardelon")) > r.width()) {
        title.setPixelSize(--titleSize);
    }
    p.setFont(title);
    p.setPen(Qt::white);
    const QRectF titleBox(r.left(), r.top() + r.height() * 0.18, r.width(), r.height() * 0.34);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vardelon"));

    QFont line(QStringLiteral("Sans Serif"));
    line.setPixelSize(qMax(6, int(r.height() * 0.085)));
    p.setFont(line);
    p.setPen(Accent);
    p.drawText(QRectF(r.left(), titleBox.bottom(), r.width(), r.height() * 0.13),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tur Kontrol Sistemi"));
    p.setPen(QColor(210, 222, 240));
    p.drawText(
        QRectF(r.left(), titleBox.bottom() + r.height() * 0.16, r.width(), r.height() * 0.13),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Marvesa Bilişim"));
}

} // namespace

QPixmap VardelonLogo::background(const QSize& size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    paintBackground(p, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QPixmap VardelonLogo::icon(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, side, side);
    QPainterPath tile;
    tile.addRoundedRect(r, side * 0.18, side * 0.18);
    p.setClipPath(tile);
    paintBackground(p, r);
    // The probe leans left of its area's centre and the tag with its arcs
    // reaches further right: the picture spans about 0.76 of its height across
    // and 0.71 down, its middle 0.12 right of the area's centre; it is moved
    // back so that the pair sits in the middle with a margin.
    const qreal unit = side * 1.05;
    const QPointF centre(side * 0.5 - 0.12 * unit, side * 0.5 - 0.025 * unit);
    paintProbe(p, QRectF(centre.x() - unit / 2, centre.y() - unit / 2, unit, unit));
    return pixmap;
}

QPixmap VardelonLogo::logo(const QSize& size) {
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    paintBackground(p, r);
    const qreal pictureWidth = qMin(r.width() * 0.38, r.height() * 1.1);
    paintProbe(p, QRectF(r.left(), r.top(), pictureWidth, r.height()));
    paintWords(p, r.adjusted(pictureWidth + r.width() * 0.03, 0, -r.width() * 0.03, 0));
    return pixmap;
}
