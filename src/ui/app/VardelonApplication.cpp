/*
 * Runs each event delivery inside StandardErrorBox::run; when that returns false, notify reports
 * the event as handled.
 */
#include "VardelonApplication.h"

#include "ui/components/StandardErrorBox.h"

VardelonApplication::VardelonApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VardelonApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    const bool clean = StandardErrorBox::run(
        activeWindow(), [&] { handled = QApplication::notify(receiver, event); });
    return clean ? handled : true;
}
