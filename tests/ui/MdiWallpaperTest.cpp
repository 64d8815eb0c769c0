#include "ui/components/MdiWallpaper.h"

#include <QImage>
#include <QMdiArea>
#include <gtest/gtest.h>

namespace {

// True when some pixel of the row `y` differs from `background`.
bool rowShowsPicture(const QImage& image, int y, const QColor& background) {
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != background)
            return true;
    }
    return false;
}

} // namespace

TEST(MdiWallpaper, DrawsThePictureAlongTheBottomEdgeOnly) {
    const QColor background(90, 90, 90);
    QMdiArea area;
    area.setBackground(background);
    auto* wallpaper = new MdiWallpaper(&area);
    EXPECT_EQ(wallpaper->parent(), &area);
    EXPECT_EQ(wallpaper->tile().size(), QSize(404, 67));
    area.resize(900, 500);
    area.show();

    QImage image = area.viewport()->grab().toImage();
    const int height = image.height();
    EXPECT_TRUE(rowShowsPicture(image, height - 67 / 2, background));
    EXPECT_FALSE(rowShowsPicture(image, height - 67 - 5, background));
    EXPECT_FALSE(rowShowsPicture(image, 5, background));
    // Where the picture is transparent, the area's background shows through.
    EXPECT_EQ(image.pixelColor(image.width() - 1, height - 1), background);

    // Still on the bottom edge after the area grew.
    area.resize(700, 650);
    image = area.viewport()->grab().toImage();
    EXPECT_TRUE(rowShowsPicture(image, image.height() - 67 / 2, background));
    EXPECT_FALSE(rowShowsPicture(image, image.height() - 67 - 5, background));
}
