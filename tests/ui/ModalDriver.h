#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

// Acts on the modal windows that the code under test opens while it waits in
// their exec(). Steps are taken in order: each waits for a visible modal
// widget of its class and hands it to its action. A modal window that no step
// expects is recorded as a failure and closed, and so is a step that never
// comes, so a wrong path never hangs the suite.
class ModalDriver : public QObject {
public:
    explicit ModalDriver(int stepTimeoutMs = 15000);
    ~ModalDriver() override;

    template <class Widget> ModalDriver& then(std::function<void(Widget*)> action) {
        steps_.append({QByteArray(Widget::staticMetaObject.className()),
                       [action](QWidget* widget) { action(qobject_cast<Widget*>(widget)); }});
        return *this;
    }

    int stepsLeft() const { return int(steps_.size()); }
    // Title and text of the modal windows that no step expected.
    QStringList unexpected;

private:
    struct Step {
        QByteArray className;
        std::function<void(QWidget*)> action;
    };
    void poll();
    void closeUnexpected(QWidget* modal);

    QList<Step> steps_;
    QTimer timer_;
    int stepTimeoutMs_;
    QDeadlineTimer deadline_;
    QPointer<QWidget> lastHandled_;
};
