#pragma once

#include "ProbeFixture.h"

#include "device/ProbeMemoryMap.h"
#include "operations/TomListReading.h"

#include <QList>

// The operations tests of the TOM-list reading: a simulated probe whose list
// holds given TOM values, and the reading run over its link.
class TomListReadingFixture : public ProbeOperationsTest {
protected:
    // A fresh simulator whose list holds `toms` (its end right after them), with
    // the scenario's other fields in `probe`.
    bool startWithList(ProbeKind kind, const QList<quint32>& toms, QJsonObject probe = {},
                       const QStringList& arguments = {});
    TomListReadingResult readList();
    // A scenario patch that writes `value` over a field of the status block.
    static QJsonObject statusPatch(const StatusField& field, quint32 value);
    // The rows of LISTE as "TOMID TIP SICIL AD TIPAD" in the query's order.
    QStringList listeRows();
};
