#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Holding the "previous" or "next" record button: one move at once, a pause,
// then a steady run of moves until the button is released or the data set
// reports its beginning or end.
class RecordAutoRepeat : public QObject {
    Q_OBJECT
public:
    using Move = std::function<void()>;
    using AtEnd = std::function<bool()>;

    static constexpr int FirstDelay = 500;
    static constexpr int RepeatInterval = 50;

    explicit RecordAutoRepeat(QObject* parent = nullptr);

    // Mouse down: moves once and starts the repeat unless the move already
    // reached the end.
    void press(Move move, AtEnd atEnd);
    // Mouse up: no further moves.
    void release();

    bool isRepeating() const { return timer_.isActive(); }
    QTimer& timer() { return timer_; }

public slots:
    void tick();

private:
    QTimer timer_;
    Move move_;
    AtEnd atEnd_;
};
