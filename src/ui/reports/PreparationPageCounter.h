#pragma once

#include "reporting/PreparationObserver.h"

#include <QPointer>

class QLabel;

// The report window's page counter: shows "Sayfa N" after every prepared page
// and lets the pending events run meanwhile, so the window repaints and the
// Escape key reaches it; the window asks for the cancel.
class PreparationPageCounter : public PreparationObserver {
public:
    explicit PreparationPageCounter(QLabel* label);

    void pagePrepared(int pageCount) override;
    bool cancelRequested() const override { return cancelled_; }
    void cancel() { cancelled_ = true; }

    static QString text(int pageCount);

protected:
    // Shows `text` with the pending events run before and after it.
    void showProgress(const QString& text);

private:
    QPointer<QLabel> label_;
    bool cancelled_ = false;
};
