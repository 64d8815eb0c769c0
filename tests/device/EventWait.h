#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

// Lets events run for `ms` milliseconds.
inline void runEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets events run until `done` holds or `ms` milliseconds passed; whether it holds.
template <class Condition> bool waitUntil(Condition done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        runEvents(5);
    }
    return true;
}
