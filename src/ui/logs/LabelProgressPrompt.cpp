/*
 * Splits the operator prompt in two: progress goes to a label lent by the window, and everything
 * else is forwarded unchanged to a message-box prompt over the same parent.
 */
#include "LabelProgressPrompt.h"

#include <QCoreApplication>
#include <QLabel>

LabelProgressPrompt::LabelProgressPrompt(QLabel* label, QWidget* parent)
    : label_(label), boxes_(parent) {}

void LabelProgressPrompt::message(const QString& text, const QString& caption, PromptIcon icon) {
    boxes_.message(text, caption, icon);
}

PromptAnswer LabelProgressPrompt::ask(const QString& text, const QString& caption, PromptIcon icon,
                                      PromptButtons buttons, PromptAnswer defaultAnswer) {
    return boxes_.ask(text, caption, icon, buttons, defaultAnswer);
}

void LabelProgressPrompt::progress(const QString& text, int) {
    // The pointer is weak: once the label is destroyed, only the event pass below remains.
    if (label_)
        label_->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LabelProgressPrompt::setBusy(bool busy) {
    boxes_.setBusy(busy);
}
