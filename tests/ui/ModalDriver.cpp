/*
 * Polls the application's active modal widget every 10 ms and compares it with a queue of expected
 * steps. The timer also fires in the event loop of a blocking exec(), so a test queues its steps
 * first and then makes the blocking call. A match leaves the queue and goes to its action, while a
 * visible window that does not match the front step is recorded and closed. The destructor reports
 * what is still queued.
 */
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

ModalDriver::ModalDriver(int stepTimeoutMs)
    : stepTimeoutMs_(stepTimeoutMs), deadline_(stepTimeoutMs) {
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::poll);
    timer_.start(10);
}

ModalDriver::~ModalDriver() {
    timer_.stop();
    for (const Step& step : steps_)
        ADD_FAILURE() << "no modal " << step.className.constData() << " appeared";
}

void ModalDriver::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    const bool visible = modal && modal->isVisible();
    // The window of the step just taken may still be closing.
    if (visible && modal == lastHandled_)
        return;
    lastHandled_ = nullptr;
    if (!steps_.isEmpty()) {
        if (visible && modal->inherits(steps_.first().className.constData())) {
            // Taken off the queue before the action runs, since the action may spin an event loop
            // or close the window.
            const Step step = steps_.takeFirst();
            deadline_.setRemainingTime(stepTimeoutMs_);
            QPointer<QWidget> handled(modal);
            step.action(modal);
            // An action that leaves its window open must not see it again as
            // the next step's window.
            if (handled && handled->isVisible())
                lastHandled_ = handled;
            return;
        }
        if (deadline_.hasExpired()) {
            ADD_FAILURE() << "no modal " << steps_.first().className.constData() << " appeared";
            // Dropping the later steps too keeps one missed window from being reported again for
            // its followers or by the destructor.
            steps_.clear();
        }
    }
    if (visible)
        closeUnexpected(modal);
}

void ModalDriver::closeUnexpected(QWidget* modal) {
    QString shown = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        shown += QStringLiteral(": ") + box->text();
    unexpected.append(shown);
    ADD_FAILURE() << "unexpected modal window " << shown.toStdString();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}
