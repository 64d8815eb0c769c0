#pragma once

#include <QApplication>

// The desktop program's application object. An error that a window handler
// raises and does not catch itself ends here, in the event loop: its text is
// shown in the standard error box and the program keeps running.
class VardelonApplication : public QApplication {
public:
    VardelonApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
