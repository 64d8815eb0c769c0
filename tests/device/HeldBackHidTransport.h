#pragma once

#include "device/HidTransport.h"

#include <QTimer>
#include <memory>

// A transport in front of another that holds input reports back for a moment
// and then hands over all that arrived in the meantime together, as a program
// whose user-interface thread was busy while the probe answered finds them. It
// makes the arrival of several packets at once certain where the real timing
// would leave it to chance.
class HeldBackHidTransport : public HidTransport {
    Q_OBJECT
public:
    HeldBackHidTransport(std::unique_ptr<HidTransport> inner, int holdMs);

    void start() override { inner_->start(); }
    QList<HidDeviceInfo> devices() override { return inner_->devices(); }
    bool openDevice(const HidDeviceInfo& device, QString* error) override {
        return inner_->openDevice(device, error);
    }
    void closeDevice() override { inner_->closeDevice(); }
    bool isOpen() const override { return inner_->isOpen(); }
    bool writeReport(const QByteArray& report, QString* error) override {
        return inner_->writeReport(report, error);
    }

private:
    void hold(const QByteArray& data);
    void release();

    std::unique_ptr<HidTransport> inner_;
    QList<QByteArray> held_;
    QTimer release_;
};
