#pragma once

#include <functional>
#include <optional>

#include <QString>

class PreparationPageCounter;
class QWidget;

// A preparation that runs below a window's handler while its counter lets the
// pending events through: Escape cancels it, and a window asked to close
// meanwhile cancels it and closes once it has returned.
class WindowPreparation {
public:
    bool running() const { return counter_ != nullptr; }
    // Runs `work` while `counter` counts; the text of the error that escaped
    // it, if any, for the window to show once it is ready again.
    std::optional<QString> run(PreparationPageCounter& counter, const std::function<void()>& work);
    // Cancels a running preparation; false when none runs.
    bool cancel();
    // The window is asked to close: false while a preparation runs, which is
    // then cancelled and the close put off until it has returned.
    bool allowClose();
    // Whether the last run was asked to close the window.
    bool closePutOff() const { return closePutOff_; }

    // Closes the MDI frame around `window`, or the window itself.
    static void closeWindow(QWidget* window);

private:
    PreparationPageCounter* counter_ = nullptr;
    bool closePutOff_ = false;
};
