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
// The default is generous: a loaded two-core CI machine can take seconds to
// schedule the simulator, and only a failing wait ever lasts that long.
template <class Condition> bool waitUntil(Condition done, int ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        runEvents(5);
    }
    return true;
}
