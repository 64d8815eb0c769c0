/*
 * Puts messages, two-button questions, progress and the busy state on screen with Qt widgets.
 * message() and ask() build a box on the stack and block in exec() until the operator answers,
 * while progress() keeps one dialog alive from call to call. That dialog and the busy count are
 * the state held between calls, and the destructor undoes both.
 */
#include "MessageBoxPrompt.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

QMessageBox::Icon boxIcon(PromptIcon icon) {
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton boxButton(PromptAnswer answer) {
    switch (answer) {
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    case PromptAnswer::Ok:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        break;
    }
    return QMessageBox::Cancel;
}

PromptAnswer promptAnswer(int button, PromptButtons buttons) {
    switch (button) {
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    default:
        // Closed through the title bar: the negative answer of the pair.
        return buttons == PromptButtons::YesNo ? PromptAnswer::No : PromptAnswer::Cancel;
    }
}

// Texts are shown as they are: a file name with "<" in it is not markup.
void prepareBox(QMessageBox& box, const QString& text, const QString& caption, PromptIcon icon) {
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setWindowTitle(caption);
    box.setIcon(boxIcon(icon));
}

} // namespace

MessageBoxPrompt::MessageBoxPrompt(QWidget* parent) : parent_(parent) {}

MessageBoxPrompt::~MessageBoxPrompt() {
    closeProgress();
    // The override cursor stack belongs to the application, so cursors left on it would outlive
    // this object. Each pass lowers the count by one, which ends the loop.
    while (busyDepth_ > 0)
        setBusy(false);
}

void MessageBoxPrompt::message(const QString& text, const QString& caption, PromptIcon icon) {
    QMessageBox box(parent_);
    prepareBox(box, text, caption, icon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

PromptAnswer MessageBoxPrompt::ask(const QString& text, const QString& caption, PromptIcon icon,
                                   PromptButtons buttons, PromptAnswer defaultAnswer) {
    QMessageBox box(parent_);
    prepareBox(box, text, caption, icon);
    if (buttons == PromptButtons::YesNo)
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    else
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    // A default answer outside the shown pair, such as Ok in a Yes/No box, matches no button
    // there, and Qt then picks the default itself.
    box.setDefaultButton(boxButton(defaultAnswer));
    return promptAnswer(box.exec(), buttons);
}

void MessageBoxPrompt::progress(const QString& text, int percent) {
    if (percent >= 100) {
        closeProgress();
        return;
    }
    if (!progressDialog_) {
        progressDialog_ = new QProgressDialog(parent_);
        progressDialog_->setCancelButton(nullptr);
        progressDialog_->setRange(0, 100);
        progressDialog_->setMinimumDuration(0);
        progressDialog_->setAutoClose(false);
        progressDialog_->setAutoReset(false);
        progressDialog_->setWindowModality(Qt::WindowModal);
        progressDialog_->setWindowTitle(QApplication::applicationDisplayName());
    }
    progressDialog_->setLabelText(text);
    // A negative percent counts as 0, so -5 shows an empty bar.
    progressDialog_->setValue(qMax(0, percent));
    progressDialog_->show();
}

void MessageBoxPrompt::closeProgress() {
    if (progressDialog_) {
        progressDialog_->close();
        // Deletion waits for the event loop, so the QPointer would still be set until then.
        // Clearing it now makes the next progress() build a new dialog instead of reusing the
        // closed one.
        progressDialog_->deleteLater();
        progressDialog_.clear();
    }
}

void MessageBoxPrompt::setBusy(bool busy) {
    if (busy) {
        ++busyDepth_;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (busyDepth_ > 0) {
        // The count keeps this object from popping a cursor it did not push: after true, true,
        // false it is 1 and one wait cursor remains.
        --busyDepth_;
        QApplication::restoreOverrideCursor();
    }
}
