#pragma once

#include "core/OperatorPrompt.h"

#include <QList>
#include <QString>

// Keeps everything a plain class showed the operator, and answers questions
// with scripted replies (in order; the default answer once they run out).
class RecordingPrompt : public OperatorPrompt {
public:
    struct Shown {
        QString text;
        QString caption;
        PromptIcon icon;
        bool question;
    };

    void message(const QString& text, const QString& caption, PromptIcon icon) override;
    PromptAnswer ask(const QString& text, const QString& caption, PromptIcon icon,
                     PromptButtons buttons, PromptAnswer defaultAnswer) override;
    void progress(const QString& text, int percent) override;
    void setBusy(bool busy) override;

    void reply(PromptAnswer answer) { replies_.append(answer); }

    QList<Shown> shown;
    QList<PromptAnswer> defaults; // the default button of each question asked
    QList<QPair<QString, int>> progressSteps;
    int busyDepth = 0;
    int busyCalls = 0;

private:
    QList<PromptAnswer> replies_;
};
