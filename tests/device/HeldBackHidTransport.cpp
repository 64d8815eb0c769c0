/*
 * Collects the inner transport's input reports behind a single-shot timer, while device changes
 * pass straight through.
 */
#include "HeldBackHidTransport.h"

#include <utility>

HeldBackHidTransport::HeldBackHidTransport(std::unique_ptr<HidTransport> inner, int holdMs)
    : inner_(std::move(inner)) {
    release_.setSingleShot(true);
    release_.setInterval(holdMs);
    connect(&release_, &QTimer::timeout, this, &HeldBackHidTransport::release);
    connect(inner_.get(), &HidTransport::devicesChanged, this, &HidTransport::devicesChanged);
    connect(inner_.get(), &HidTransport::inputReport, this, &HeldBackHidTransport::hold);
}

void HeldBackHidTransport::hold(const QByteArray& data) {
    held_.append(data);
    // Only the first report of a batch starts the timer, so a steady stream cannot postpone
    // delivery.
    if (!release_.isActive())
        release_.start();
}

void HeldBackHidTransport::release() {
    // Emptied before emitting, so a report arriving during delivery begins a new batch.
    const QList<QByteArray> reports = std::exchange(held_, {});
    for (const QByteArray& report : reports)
        emit inputReport(report);
}
