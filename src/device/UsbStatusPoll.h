#pragma once

#include "ProbeResult.h"
#include "ProbeStatus.h"
#include "UsbProbeExchange.h"

#include <QObject>
#include <QTimer>
#include <optional>

class UsbLink;

// What the main window's probe panel shows of the accepted probe.
struct UsbPanelStatus {
    quint32 unreadRecords = 0;
    int batteryLevel = 0; // percent
    quint16 probeNumber = 0;
};

// The status poll of the accepted USB probe: one second after the handshake, then
// every minute, the status block is read and its figures reported. While a USB
// operation window works (UsbBusy), or another program has the probe (a
// scheduled download), it yields quietly and tries again every second; after a
// failed read, or once the probe is no longer accepted, it stays off until
// restarted (a device window restarts it when it is done). While it reads, it
// holds the probe's lock and raises UsbBusy itself.
class UsbStatusPoll : public QObject {
    Q_OBJECT
public:
    static constexpr int FirstDelay = 1000;
    static constexpr int Interval = 60000;
    static constexpr int BusyRetry = 1000;
    // After a download or a clearing the figures have changed: read them soon.
    static constexpr int AfterOperation = 100;

    explicit UsbStatusPoll(UsbLink& link, QObject* parent = nullptr);

    void restart(int milliseconds);
    void stop() { TmrKayitOku.stop(); }
    bool isActive() const { return TmrKayitOku.isActive(); }
    int interval() const { return TmrKayitOku.interval(); }

public slots:
    void TmrKayitOkuTimer();

signals:
    void statusRead(const UsbPanelStatus& status);

private:
    // The status block, read under the probe's lock and UsbBusy; empty when
    // another program has the probe.
    std::optional<ProbeResult<ProbeStatus>> readStatus();

    UsbLink& link_;
    UsbProbeExchange exchange_;
    QTimer TmrKayitOku;
};
