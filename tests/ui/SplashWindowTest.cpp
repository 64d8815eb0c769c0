// The splash window: when it closes on its own, when a click closes it, and
// the About mode in which its timer never closes it.
#include "ui/app/TFrSplash.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

class SplashWindowTest : public ::testing::Test {
protected:
    void showActive() {
        splash.show();
        splash.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    }

    // Another window taking the focus deactivates the splash.
    void activateOtherWindow() {
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    }

    TFrSplash splash;
    QWidget other;
};

TEST_F(SplashWindowTest, LayoutOfTheLogoWindow) {
    EXPECT_EQ(splash.size(), QSize(559, 266));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    auto* picture = splash.findChild<QLabel*>(QStringLiteral("ImgMar"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->geometry(), QRect(-2, 0, 561, 266));
    EXPECT_FALSE(picture->pixmap().isNull());
    auto* hidden = splash.findChild<QLabel*>(QStringLiteral("ImgDorvu"));
    ASSERT_NE(hidden, nullptr);
    splash.show();
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_TRUE(picture->isVisible());
    splash.hide();
    EXPECT_EQ(splash.timer1Interval(), 1000);
    EXPECT_FALSE(splash.timer1Enabled());
}

TEST_F(SplashWindowTest, AClickOnThePictureClosesItAtOnceAndTheWindowLivesOn) {
    showActive();
    QTest::mouseClick(splash.findChild<QLabel*>(QStringLiteral("ImgMar")), Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
    // Shown again later (the About command), it is the same object.
    showActive();
    QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(SplashWindowTest, ClosesByItsTimerOnlyAfterItBecameActive) {
    splash.setTimer1Interval(400);
    splash.setActivationFallback(60000);
    splash.show();
    // Activation arrives through the event loop; showing alone starts nothing.
    EXPECT_FALSE(splash.timer1Enabled());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    EXPECT_TRUE(splash.timer1Enabled());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 2000));
    EXPECT_FALSE(splash.timer1Enabled());
}

TEST_F(SplashWindowTest, DeactivationDoesNotCloseItAtStartUp) {
    splash.setTimer1Interval(60000);
    showActive();
    activateOtherWindow();
    QTest::qWait(50);
    EXPECT_TRUE(splash.isVisible());
}

TEST_F(SplashWindowTest, WithoutActivationTheFallbackStartsTheTimer) {
    // The offscreen platform never activates a tool-tip window: it stands for a
    // window manager that keeps the focus from the splash.
    splash.setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    splash.setTimer1Interval(100);
    splash.setActivationFallback(150);
    splash.show();
    QTest::qWait(100);
    ASSERT_FALSE(splash.isActiveWindow());
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.timer1Enabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 3000));
}

TEST_F(SplashWindowTest, AboutModeNeverClosesByTimerButOnDeactivation) {
    // After the start-up showing has closed by its timer...
    splash.setTimer1Interval(50);
    showActive();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 2000));

    splash.showForAbout();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    EXPECT_EQ(splash.timer1Interval(), 0);
    EXPECT_TRUE(splash.timer1Enabled());
    EXPECT_TRUE(splash.closesOnDeactivate());
    // A QTimer of interval 0 would fire at once; this one must not fire at all.
    QTest::qWait(300);
    EXPECT_TRUE(splash.isVisible());
    activateOtherWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 2000));

    splash.showForAbout();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&splash));
    QTest::mouseClick(&splash, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

} // namespace
