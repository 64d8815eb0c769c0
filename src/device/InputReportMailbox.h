#pragma once

#include <QByteArray>
#include <QObject>

#include <deque>
#include <mutex>

// Hands the input reports that a reader thread receives to the thread this
// object lives on (the user-interface thread). At most Capacity reports wait
// there, as many as the probe's input buffers hold, and one queued call carries
// all that arrived since the last: while the user-interface thread is blocked,
// a device that keeps sending leaves a bounded backlog, not one event per report.
class InputReportMailbox : public QObject {
    Q_OBJECT
public:
    static constexpr int Capacity = 128;

    using QObject::QObject;

    // From any thread. False when the report was dropped: the mailbox is full.
    bool post(const QByteArray& data);
    // Drops what has not been delivered yet (the device was closed).
    void clear();
    int pending() const;

signals:
    // One delivered report, on this object's thread, in the order posted.
    void reportArrived(const QByteArray& data);

private:
    void deliver();

    mutable std::mutex mutex_;
    std::deque<QByteArray> reports_;
    bool deliveryQueued_ = false;
};
