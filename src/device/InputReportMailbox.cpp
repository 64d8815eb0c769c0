/*
 * Passes reports between threads in batches: post() appends under the mutex and queues one
 * deliver() call, which empties the queue on this object's thread and emits the signals.
 */
#include "InputReportMailbox.h"

bool InputReportMailbox::post(const QByteArray& data) {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        if (int(reports_.size()) >= Capacity)
            return false;
        reports_.push_back(data);
        if (deliveryQueued_)
            return true;
        deliveryQueued_ = true;
    }
    QMetaObject::invokeMethod(this, &InputReportMailbox::deliver, Qt::QueuedConnection);
    return true;
}

void InputReportMailbox::clear() {
    std::lock_guard<std::mutex> hold(mutex_);
    reports_.clear();
}

int InputReportMailbox::pending() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return int(reports_.size());
}

void InputReportMailbox::deliver() {
    std::deque<QByteArray> arrived;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // Emptying the queue and resetting the flag under one lock lets a later post() queue a new
        // call; emitting after it lets a slot call clear().
        arrived.swap(reports_);
        deliveryQueued_ = false;
    }
    for (const QByteArray& data : arrived)
        emit reportArrived(data);
}
