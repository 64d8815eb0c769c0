/*
 * Each call lands in a public list or counter that a test reads afterwards, and a question is
 * answered at once, without a dialog.
 */
#include "RecordingPrompt.h"

void RecordingPrompt::message(const QString& text, const QString& caption, PromptIcon icon) {
    shown.append({text, caption, icon, false});
}

PromptAnswer RecordingPrompt::ask(const QString& text, const QString& caption, PromptIcon icon,
                                  PromptButtons, PromptAnswer defaultAnswer) {
    shown.append({text, caption, icon, true});
    defaults.append(defaultAnswer);
    return replies_.isEmpty() ? defaultAnswer : replies_.takeFirst();
}

void RecordingPrompt::progress(const QString& text, int percent) {
    progressSteps.append({text, percent});
}

void RecordingPrompt::setBusy(bool busy) {
    // Zero again once each true has been matched by a false.
    busyDepth += busy ? 1 : -1;
    ++busyCalls;
}
