#pragma once

#include "core/OperatorPrompt.h"
#include "ui/components/MessageBoxPrompt.h"

#include <QPointer>

class QLabel;
class QWidget;

// A window that reports progress in a label of its own: the progress text goes
// into the label and the window's pending paint and timer events run, so the
// label shows while the work goes on. Input events wait until the work is over:
// nothing can close the window or start a second run meanwhile. Messages,
// questions and the busy cursor are the program's message boxes.
class LabelProgressPrompt : public OperatorPrompt {
public:
    LabelProgressPrompt(QLabel* label, QWidget* parent);

    void message(const QString& text, const QString& caption, PromptIcon icon) override;
    PromptAnswer ask(const QString& text, const QString& caption, PromptIcon icon,
                     PromptButtons buttons, PromptAnswer defaultAnswer) override;
    // The percent is not shown: the texts carry their own figures.
    void progress(const QString& text, int percent) override;
    void setBusy(bool busy) override;

private:
    QPointer<QLabel> label_;
    MessageBoxPrompt boxes_;
};
