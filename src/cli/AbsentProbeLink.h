#pragma once

#include "device/ProbeExchange.h"

// The link of a TOM step that never reaches the probe (clearing a TOMID, giving
// a typed TOMID): the rules take a link for all their steps, and this one
// answers every exchange as a link without a device does, so that a step that
// wrongly used it would fail rather than reach a probe nobody asked for.
class AbsentProbeLink : public ProbeExchange {
public:
    ProbeKind kind() const override { return ProbeKind::Usb; }
    int exchange(quint8, quint32, quint8, const QByteArray&, QByteArray*) override { return -1; }
};
