#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The program's standard error box: the error's text, the application title as
// caption and an error icon. Window handlers run through run(), so an error
// raised inside them is shown and the program keeps running.
class StandardErrorBox {
public:
    static void show(QWidget* parent, const QString& text);
    // Runs the handler; an AppError or other std::exception escaping it is shown.
    // Returns false when an error was shown.
    static bool run(QWidget* parent, const std::function<void()>& handler);
    // Runs the handler and returns the text of the error that escaped it, or
    // nothing; for callers that must act before the box is shown.
    static std::optional<QString> errorOf(const std::function<void()>& handler);
};
