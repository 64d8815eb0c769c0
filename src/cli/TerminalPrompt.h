#pragma once

#include "core/OperatorPrompt.h"

// The command line's way of speaking to the operator: messages go to stderr
// (errors and warnings) or stdout (information); questions are answered by the
// --yes flag and otherwise refused, since a scheduled run has nobody to ask.
//
// With `resultsOnly` (a command printing JSON) stdout is kept for the results:
// information messages go to stderr as well.
class TerminalPrompt : public OperatorPrompt {
public:
    explicit TerminalPrompt(bool assumeYes, bool resultsOnly = false)
        : assumeYes_(assumeYes), resultsOnly_(resultsOnly) {}

    void message(const QString& text, const QString& caption, PromptIcon icon) override;
    PromptAnswer ask(const QString& text, const QString& caption, PromptIcon icon,
                     PromptButtons buttons, PromptAnswer defaultAnswer) override;
    void progress(const QString& text, int percent) override;
    void setBusy(bool) override {}

private:
    bool assumeYes_;
    bool resultsOnly_;
};
