#pragma once

#include "SerialFrame.h"

#include <QTimer>
#include <functional>

class OperatorPrompt;
class QSerialPort;

// One command exchange with the serial probe on an open port: wake-up when the
// wake flag asks for it, the scrambled command, the answer, and the retries
// within 150 attempts and two answer time-outs. SendSerialCommand runs it; the
// object lives for one exchange only, and so does its 2000 ms timer.
//
// Every wait lets the event loop run (never sleeps), so the windows stay alive
// and the timer's tick and the port's bytes arrive while the exchange waits.
class SerialExchange {
public:
    static constexpr int Attempts = 150;
    static constexpr int TimeOuts = 2;
    static constexpr int LimitMs = 2000;

    SerialExchange(QSerialPort& port, SerialFrame& frame, quint8& wakeFlag, bool showErrors,
                   OperatorPrompt& prompt);
    SerialExchange(const SerialExchange&) = delete;
    SerialExchange& operator=(const SerialExchange&) = delete;

    // 1 answered, -1 wake-up unanswered or the port could no longer be written,
    // -2 budgets used up. On -1 and -2 the port is closed, on -2 after DTR was
    // lowered.
    int run();

    // The communication-failure message (caption "Haberleşme Hatası").
    static QString failureText();

private:
    enum class Ending { Answered, WakeUpFailed, WriteFailed, BudgetUsedUp };
    enum class Outcome { Answered, TimedOut, ChecksumMismatch, NotAwaited };

    Ending runAttempts();
    int finish(Ending ending);
    bool wakeUp();
    bool sendFrame();
    Outcome receive();
    // Restarts the timer and hands every byte that arrives, descrambled and in
    // order, to `take` until it returns true (then true) or the timer fires.
    bool readUntil(const std::function<bool(quint8)>& take);
    bool writeByte(quint8 byte);
    void setDtr(bool raised);
    void showFailure();

    QSerialPort& port_;
    SerialFrame& frame_;
    const SerialFrame sent_;
    quint8& wakeFlag_;
    bool showErrors_;
    OperatorPrompt& prompt_;
    QTimer timer_;
};
