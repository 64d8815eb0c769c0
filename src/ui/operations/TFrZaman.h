#pragma once

#include "ProbeDialog.h"

#include <QTimer>

class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

// "Vardelon Zaman Ayar": the probe's clock beside the PC's. "Oku" shows the
// probe's time; "Öğret" sets it to the date and time of the pickers, which
// follow the PC's clock every second until the operator enters one of them to
// choose a moment. The serial probe in its cradle; TFrUsbZaman is the USB probe's.
class TFrZaman : public ProbeDialog {
    Q_OBJECT
public:
    explicit TFrZaman(QWidget* parent = nullptr);

    QLabel* probeTimeLabel() const { return Label1; }
    QPushButton* readButton() const { return Button1; }
    QPushButton* setButton() const { return Button2; }
    QDateEdit* datePicker() const { return PTarih; }
    QTimeEdit* timePicker() const { return PSaat; }
    bool ticking() const { return Timer1.isActive(); }

public slots:
    void Timer1Timer();
    void PSaatEnter();
    void Button1Click();
    void Button2Click();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs `work` with the pickers' timer stopped, and starts it again afterwards
    // when it was running.
    void withTimerPaused(const std::function<void()>& work);

    QLabel* Label1;
    QPushButton* Button1;
    QDateEdit* PTarih;
    QTimeEdit* PSaat;
    QPushButton* Button2;
    QTimer Timer1;
};
