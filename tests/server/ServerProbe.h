#pragma once

#include "core/OperatorPrompt.h"
#include "device/SimulatedProbe.h"
#include "support/TestPrograms.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcessEnvironment>

#include <memory>

// The site's definitions the probes' records are matched with: guards
// 0xA1000001..0xA1000009 (SICIL 1..9) and the vehicle 0xA100000F (SICIL 1).
constexpr quint32 FirstGuardTom = 0xA1000001;
constexpr int Guards = 9;
constexpr quint32 VehicleTom = 0xA100000F;

// One record of a probe's memory: a touched TOM at a time.
struct ProbeRead {
    QDateTime time;
    quint32 tom;
};

// A USB probe of the simulator holding `reads`, with its probe number.
class ServerProbe {
public:
    ServerProbe(int probeNumber, const QList<ProbeRead>& reads) {
        QJsonArray records;
        for (const ProbeRead& read : reads)
            records.append(QJsonObject{{"date", read.time.date().toString(Qt::ISODate)},
                                       {"time", read.time.time().toString(Qt::ISODate)},
                                       {"tom", qint64(read.tom)}});
        scenario_ = QJsonDocument(QJsonObject{{"probeNumber", probeNumber}, {"records", records}})
                        .toJson(QJsonDocument::Compact);
        sim_ = std::make_unique<SimulatedProbe>(ProbeKind::Usb, prompt_,
                                                builtProgram(QStringLiteral("vardelon-probe-sim")));
    }
    bool launch() { return sim_->launchSimulator(scenario_) && !sim_->endpoint().isEmpty(); }
    QString error() const { return sim_->error(); }
    // What vardelon-cli needs to find this probe.
    QProcessEnvironment environment() const {
        QProcessEnvironment env;
        env.insert(QStringLiteral("VARDELON_USB_SIM"), sim_->endpoint());
        return env;
    }

private:
    SilentPrompt prompt_;
    QByteArray scenario_;
    std::unique_ptr<SimulatedProbe> sim_;
};
