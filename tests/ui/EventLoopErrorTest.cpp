// An error that a handler does not catch reaches the event loop, which shows
// it in the standard error box and keeps the program running.
#include "ModalDriver.h"
#include "core/AppError.h"
#include "core/AppInfo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace {

TEST(EventLoopErrorTest, AnUncaughtHandlerErrorIsShownAndTheLoopGoesOn) {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    ModalDriver driver;
    driver.then<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });

    // A window stays open, as the main window does in the program; otherwise
    // closing the error box would close the last window and end the loop.
    QWidget mainWindow;
    mainWindow.show();
    bool ranAfterwards = false;
    QTimer::singleShot(0, [] { throw AppError(QStringLiteral("Bağlantı koptu.")); });
    QTimer::singleShot(50, [&] {
        ranAfterwards = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);

    EXPECT_EQ(caption, ApplicationTitle());
    EXPECT_EQ(text, QStringLiteral("Bağlantı koptu."));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(ranAfterwards);
    EXPECT_TRUE(driver.unexpected.isEmpty());
}

} // namespace
