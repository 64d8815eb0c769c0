// The pictures of the menu, the tree, the toolbars and the child windows: every
// number an item uses has a picture, no two numbers look alike (except the
// record and page moves, which are the same moves), and a number that no item
// uses has no picture rather than a stand-in.
#include "ui/components/TreeImages.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

QImage pictureOf(int index) {
    return TreeImages::icon(index).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}

const QList<int>& usedNumbers() {
    static const QList<int> numbers = [] {
        QList<int> all;
        for (int toolbar = TreeImages::Save; toolbar <= TreeImages::WholePage; ++toolbar)
            all << toolbar;
        all << TreeImages::Settings << TreeImages::Probe << TreeImages::Reports
            << TreeImages::Information << TreeImages::GuardReportWindow << TreeImages::About
            << TreeImages::TomDefinitions << TreeImages::TourDefinitions << TreeImages::Drivers
            << TreeImages::Routes << TreeImages::ProbeOperations << TreeImages::ProbeClock
            << TreeImages::TeachToms << TreeImages::TomList << TreeImages::Download
            << TreeImages::ClearProbe << TreeImages::ProbeDefinitions << TreeImages::GuardReport
            << TreeImages::CheckpointReport << TreeImages::EventList << TreeImages::Vehicles
            << TreeImages::ProbeInformation << TreeImages::Help << TreeImages::HelpIndex
            << TreeImages::CommunicationPort << TreeImages::TourErrors << TreeImages::SettingsWindow
            << TreeImages::TourCompliance;
        return all;
    }();
    return numbers;
}

// The first record and the first page are the same move, and so are the last ones.
bool sameMove(int a, int b) {
    const auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    return pair(TreeImages::First, TreeImages::PageFirst) ||
           pair(TreeImages::Last, TreeImages::PageLast);
}

TEST(TreeImagesTest, EveryNumberAnItemUsesHasAPictureOfItsOwn) {
    const QList<int>& numbers = usedNumbers();
    for (int i = 0; i < numbers.size(); ++i) {
        const QImage picture = pictureOf(numbers[i]);
        ASSERT_FALSE(picture.isNull()) << numbers[i];
        EXPECT_GT(opaquePixels(picture), 16 * 16 / 8) << numbers[i];
        for (int j = 0; j < i; ++j) {
            if (sameMove(numbers[i], numbers[j]))
                continue;
            EXPECT_NE(picture, pictureOf(numbers[j])) << numbers[i] << " and " << numbers[j];
        }
    }
}

TEST(TreeImagesTest, DrawnPicturesComeInTwoSizesForScaledScreens) {
    for (int number :
         {int(TreeImages::Find), int(TreeImages::Download), int(TreeImages::Drivers)}) {
        const QList<QSize> sizes = TreeImages::icon(number).availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16)) && sizes.contains(QSize(32, 32))) << number;
    }
}

TEST(TreeImagesTest, ANumberNoItemUsesHasNoPicture) {
    for (int number : {-1, 26, 45, 46, 49, 52, TreeImages::Count})
        EXPECT_TRUE(TreeImages::icon(number).isNull()) << number;
    EXPECT_EQ(TreeImages::list().size(), TreeImages::Count);
}

} // namespace
