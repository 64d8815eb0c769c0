// The default main of the test executables: Qt's SQL drivers, QProcess and timers
// want an application object. A test executable that needs widgets defines its
// own main with a QApplication, which then takes precedence over this archive.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
