/*
 * Guards a modal dialog while its probe operation runs. runOperation raises the running flag
 * around the work, and done, closeEvent and keyPressEvent refuse to close the window until it
 * drops; withLink supplies the exchange and runOnLink joins the two.
 */
#include "ProbeDialog.h"

#include "WindowProbeLink.h"
#include "ui/components/MessageBoxPrompt.h"
#include "ui/components/StandardErrorBox.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

ProbeDialog* currentlyRunning = nullptr;

} // namespace

ProbeDialog::ProbeDialog(QWidget* parent)
    : QDialog(parent), boxes_(std::make_unique<MessageBoxPrompt>(this)) {
    setModal(true);
}

ProbeDialog::~ProbeDialog() = default;

OperatorPrompt& ProbeDialog::prompt() {
    return *boxes_;
}

ProbeDialog* ProbeDialog::runningWindow() {
    return currentlyRunning;
}

void ProbeDialog::runOperation(const std::function<void()>& work) {
    running_ = true;
    currentlyRunning = this;
    StandardErrorBox::run(this, work);
    // Both marks are cleared before the signal, so a slot connected to it may close the window or
    // start another operation.
    running_ = false;
    currentlyRunning = nullptr;
    emit operationEnded();
}

void ProbeDialog::withLink(const std::function<void(ProbeExchange&)>& work) {
    WithWindowProbeLink(usb_, serialPort_, prompt(), work);
}

void ProbeDialog::runOnLink(const std::function<void(ProbeExchange&)>& work) {
    runOperation([this, &work] { withLink(work); });
}

void ProbeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // For a 560 by 280 dialog over a 1000 by 800 main window at (100, 50), the centres are (279,
    // 139) and (599, 449), so it moves to (320, 310).
    if (parentWidget()) // centred on the main window
        move(parentWidget()->window()->geometry().center() - rect().center());
    FormShow();
}

void ProbeDialog::done(int result) {
    if (running_)
        return;
    QDialog::done(result);
}

void ProbeDialog::closeEvent(QCloseEvent* event) {
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void ProbeDialog::keyPressEvent(QKeyEvent* event) {
    if (running_ && event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
