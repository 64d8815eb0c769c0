// Widget tests need a QApplication. Test discovery runs this executable during
// the build, outside CTest's environment, so the offscreen platform is chosen
// here when nothing else was asked for.
#include <gtest/gtest.h>

#include "ui/app/VardelonApplication.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's own application object, so errors escaping handlers are
    // treated as in the program.
    VardelonApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
