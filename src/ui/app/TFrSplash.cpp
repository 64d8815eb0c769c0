/*
 * Shows a borderless logo window and decides when it closes. At start-up, activation, or the
 * fallback timer if no activation comes, enables Timer1, whose first tick closes the window; for
 * the About command the interval is 0, so Timer1 stays stopped and a click or deactivation closes
 * the window instead. Interval and enabled flag are kept apart from the QTimer, and applyTimer1
 * brings them together after each change. event(), showEvent() and mousePressEvent() turn window
 * events into these steps.
 */
#include "TFrSplash.h"

#include "ui/components/VardelonLogo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace {
const QSize ClientSize(559, 266);
// Starts two pixels left of the window and is two wider, so the right edge still meets it: -2 +
// 561 = 559.
const QRect PictureArea(-2, 0, 561, 266);
} // namespace

TFrSplash::TFrSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FrSplash"));
    // Hiding the splash must never count as the last window closing.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(ClientSize);

    ImgDorvu = new QLabel(this);
    ImgDorvu->setObjectName(QStringLiteral("ImgDorvu"));
    ImgDorvu->setGeometry(PictureArea);
    ImgDorvu->setScaledContents(true);
    ImgDorvu->setAlignment(Qt::AlignCenter);
    ImgDorvu->setPixmap(VardelonLogo::background(PictureArea.size()));
    ImgDorvu->hide();

    ImgMar = new QLabel(this);
    ImgMar->setObjectName(QStringLiteral("ImgMar"));
    ImgMar->setGeometry(PictureArea);
    ImgMar->setPixmap(VardelonLogo::logo(PictureArea.size()));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &TFrSplash::Timer1Timer);

    activationFallback_ = new QTimer(this);
    activationFallback_->setSingleShot(true);
    activationFallback_->setInterval(3000);
    connect(activationFallback_, &QTimer::timeout, this, &TFrSplash::FormActivate);

    centreOnScreen();
}

void TFrSplash::showForAbout() {
    closeOnDeactivate_ = true;
    setTimer1Interval(0);
    show();
    raise();
    activateWindow();
}

void TFrSplash::showAtStartup() {
    show();
    // Its one second starts when it becomes active; without a window manager
    // nothing activates a new window unless it asks.
    activateWindow();
    QElapsedTimer waited;
    waited.start();
    // Pumps events in slices of up to 20 ms until the platform reports the window as exposed; the
    // 500 ms limit ends the wait where that report never comes.
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    repaint();
    QCoreApplication::processEvents();
}

void TFrSplash::setTimer1Interval(int milliseconds) {
    timer1Interval_ = qMax(0, milliseconds);
    applyTimer1();
}

void TFrSplash::setTimer1Enabled(bool enabled) {
    timer1Enabled_ = enabled;
    applyTimer1();
}

void TFrSplash::setActivationFallback(int milliseconds) {
    activationFallback_->setInterval(milliseconds);
}

// A QTimer with interval 0 fires at every pass of the event loop; here an
// interval of 0 means the timer never fires.
void TFrSplash::applyTimer1() {
    if (timer1Enabled_ && timer1Interval_ > 0)
        Timer1->start(timer1Interval_);
    else
        Timer1->stop();
}

void TFrSplash::FormActivate() {
    activationFallback_->stop();
    // A second activation must not restart a count that is already running.
    if (!timer1Enabled_)
        setTimer1Enabled(true);
}

void TFrSplash::FormDeactivate() {
    activationFallback_->stop();
    close();
}

void TFrSplash::Timer1Timer() {
    // Timer1 repeats, so it is stopped before closing; the cleared flag also lets a later
    // activation start it anew.
    setTimer1Enabled(false);
    close();
}

bool TFrSplash::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate && closeOnDeactivate_ && isVisible())
        FormDeactivate();
    return QWidget::event(event);
}

void TFrSplash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // About mode needs no fallback, as nothing there waits for Timer1.
    if (!closeOnDeactivate_ && !timer1Enabled_)
        activationFallback_->start();
}

// The pictures let mouse presses through to the window, so a click anywhere closes it.
void TFrSplash::mousePressEvent(QMouseEvent* event) {
    event->accept();
    FormDeactivate();
}

void TFrSplash::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame(QPoint(0, 0), ClientSize);
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
