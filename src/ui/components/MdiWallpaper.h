#pragma once

#include <QBrush>
#include <QObject>
#include <QPixmap>
#include <QSize>

class QMdiArea;

// The maker's picture along the bottom edge of an MDI area, repeated across its
// width; the area's own background shows wherever the picture draws nothing.
// Follows the area's size: the picture stays on the bottom edge when it grows.
class MdiWallpaper : public QObject {
    Q_OBJECT
public:
    static constexpr QSize TileSize{404, 67};

    // Installs itself on `area` (and is owned by it). `tile` is the picture;
    // a null pixmap selects the program's own.
    explicit MdiWallpaper(QMdiArea* area, const QPixmap& tile = QPixmap());

    // The program's own picture: transparent, with the maker's name and mark.
    static QPixmap defaultTile();

    const QPixmap& tile() const { return tile_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QMdiArea* area_;
    QPixmap tile_;
    QBrush base_;
};
