/*
 * Lends the caller's counter to cancel() and allowClose() for as long as run() is on the stack;
 * outside it counter_ is null, so nothing is cancelled and a close is allowed at once.
 */
#include "WindowPreparation.h"

#include "PreparationPageCounter.h"
#include "ui/components/StandardErrorBox.h"

#include <QMdiSubWindow>

std::optional<QString> WindowPreparation::run(PreparationPageCounter& counter,
                                              const std::function<void()>& work) {
    closePutOff_ = false;
    counter_ = &counter;
    std::optional<QString> error = StandardErrorBox::errorOf(work);
    counter_ = nullptr;
    return error;
}

bool WindowPreparation::cancel() {
    if (!counter_)
        return false;
    counter_->cancel();
    return true;
}

bool WindowPreparation::allowClose() {
    if (!cancel())
        return true;
    // Stays set after run() returns, so the caller can then carry out the close.
    closePutOff_ = true;
    return false;
}

void WindowPreparation::closeWindow(QWidget* window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}
