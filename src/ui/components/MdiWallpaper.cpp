#include "MdiWallpaper.h"

#include <QEvent>
#include <QFont>
#include <QLinearGradient>
#include <QMdiArea>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Mark(236, 170, 40);
const QColor Letters(225, 232, 244);

// A patrol route of control points, the tag the probe reads at each point.
void paintRoute(QPainter& p, const QRectF& r) {
    QPainterPath route;
    route.moveTo(r.left(), r.bottom());
    route.cubicTo(r.left() + r.width() * 0.3, r.top(), r.left() + r.width() * 0.6, r.bottom(),
                  r.right(), r.top());
    p.setPen(QPen(Mark, 2.5, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(route);
    p.setPen(QPen(Letters, 1.5));
    p.setBrush(Mark);
    for (qreal t : {0.0, 0.35, 0.7, 1.0})
        p.drawEllipse(route.pointAtPercent(t), 4.5, 4.5);
}

void paintName(QPainter& p, const QRectF& r) {
    QFont title(QStringLiteral("Sans Serif"));
    title.setBold(true);
    title.setPixelSize(int(r.height() * 0.55));
    p.setFont(title);
    p.setPen(Letters);
    const QRectF upper(r.left(), r.top(), r.width(), r.height() * 0.62);
    p.drawText(upper, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Vardelon"));
    QFont line(QStringLiteral("Sans Serif"));
    line.setPixelSize(int(r.height() * 0.2));
    p.setFont(line);
    p.setPen(Mark);
    p.drawText(QRectF(r.left(), upper.bottom(), r.width(), r.height() * 0.38),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Tur Kontrol Sistemi"));
}

} // namespace

MdiWallpaper::MdiWallpaper(QMdiArea* area, const QPixmap& tile)
    : QObject(area), area_(area), tile_(tile.isNull() ? defaultTile() : tile),
      base_(area->background()) {
    setObjectName(QStringLiteral("WallpMar"));
    area_->viewport()->installEventFilter(this);
    refresh();
}

QPixmap MdiWallpaper::defaultTile() {
    QPixmap tile(TileSize);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, TileSize.width(), TileSize.height());
    paintRoute(p, QRectF(r.left() + 12, r.top() + 14, r.height() * 1.3, r.height() - 28));
    const qreal nameLeft = r.left() + 24 + r.height() * 1.3;
    paintName(p, QRectF(nameLeft, r.top() + 6, r.right() - nameLeft - 8, r.height() - 12));
    return tile;
}

bool MdiWallpaper::eventFilter(QObject* watched, QEvent* event) {
    // The events of the viewport's last moments arrive while the area is being
    // destroyed, when it is no longer a scroll area to ask for its viewport.
    if (event->type() == QEvent::Resize && watched == area_->viewport())
        refresh();
    return QObject::eventFilter(watched, event);
}

// The area paints its background brush from the viewport's top-left corner, so
// a brush of the viewport's size with the picture along its bottom edge puts
// the picture exactly there.
void MdiWallpaper::refresh() {
    const QSize size = area_->viewport()->size().expandedTo(QSize(1, 1));
    QPixmap canvas(size);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.fillRect(canvas.rect(), base_);
    const int top = size.height() - tile_.height();
    for (int x = 0; x < size.width(); x += tile_.width())
        p.drawPixmap(x, top, tile_);
    p.end();
    area_->setBackground(QBrush(canvas));
    area_->viewport()->update();
}
