#pragma once

#include "core/OperatorPrompt.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

// The desktop program's way of speaking to the operator: modal message boxes
// with the exact text, caption and icon; the busy cursor; a progress dialog.
class MessageBoxPrompt : public OperatorPrompt {
public:
    explicit MessageBoxPrompt(QWidget* parent = nullptr);
    ~MessageBoxPrompt() override;

    void message(const QString& text, const QString& caption, PromptIcon icon) override;
    PromptAnswer ask(const QString& text, const QString& caption, PromptIcon icon,
                     PromptButtons buttons, PromptAnswer defaultAnswer) override;
    // Shows a small window-modal progress dialog with the text and the percent;
    // 100 or more closes it.
    void progress(const QString& text, int percent) override;
    // Nests: every setBusy(true) needs one setBusy(false); an unmatched
    // setBusy(false) changes nothing.
    void setBusy(bool busy) override;

    int busyDepth() const { return busyDepth_; }

private:
    void closeProgress();

    QPointer<QWidget> parent_;
    QPointer<QProgressDialog> progressDialog_;
    int busyDepth_ = 0;
};
