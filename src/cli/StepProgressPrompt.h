#pragma once

#include "core/OperatorPrompt.h"

#include <QString>

// Passes everything on to another prompt, the progress only when its percent
// or the kind of step changes: a download of thousands of records would
// otherwise print two lines per record.
class StepProgressPrompt : public OperatorPrompt {
public:
    explicit StepProgressPrompt(OperatorPrompt& target) : target_(target) {}

    void message(const QString& text, const QString& caption, PromptIcon icon) override {
        target_.message(text, caption, icon);
    }
    PromptAnswer ask(const QString& text, const QString& caption, PromptIcon icon,
                     PromptButtons buttons, PromptAnswer defaultAnswer) override {
        return target_.ask(text, caption, icon, buttons, defaultAnswer);
    }
    void progress(const QString& text, int percent) override;
    void setBusy(bool busy) override { target_.setBusy(busy); }

private:
    OperatorPrompt& target_;
    QString lastStep_;
    int lastPercent_ = -1;
};
