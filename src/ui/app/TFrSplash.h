#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The splash window: the maker's logo, without border, above every window,
// shown at start-up until one second after it became active or until clicked,
// and again by the About command until clicked or deactivated. Closing hides it;
// the object lives on for the rest of the run.
class TFrSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFrSplash(QWidget* parent = nullptr);

    // Shows the window for the About command: it closes when clicked or when
    // another window becomes active, never by its timer.
    void showForAbout();
    // Shows the splash at start-up and lets the event loop run until it is on
    // screen and painted (at most half a second), since the slow start-up
    // steps that follow keep the loop from painting it.
    void showAtStartup();

    // Timer1 as the window sees it: an interval in milliseconds (0 = never
    // fires) and an enabled flag. An enabled timer with interval 0 stays idle.
    void setTimer1Interval(int milliseconds);
    int timer1Interval() const { return timer1Interval_; }
    void setTimer1Enabled(bool enabled);
    bool timer1Enabled() const { return timer1Enabled_; }
    bool closesOnDeactivate() const { return closeOnDeactivate_; }

    // Start-up without window activation: some window managers never activate a
    // splash, and it would then cover the main window for good. After this delay
    // the timer is enabled anyway. Default 3000 ms.
    void setActivationFallback(int milliseconds);

public slots:
    void FormActivate();
    void FormDeactivate();
    void Timer1Timer();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void applyTimer1();
    void centreOnScreen();

    QLabel* ImgDorvu = nullptr;
    QLabel* ImgMar = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* activationFallback_ = nullptr;
    int timer1Interval_ = 1000;
    bool timer1Enabled_ = false;
    bool closeOnDeactivate_ = false;
};
