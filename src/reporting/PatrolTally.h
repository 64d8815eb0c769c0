#pragma once

#include "ComplianceSummary.h"
#include "audit/AuditRecords.h"

#include <map>
#include <vector>

// Adds up the patrols of audit after audit by checkpoint and by guard: the
// points left unchecked or read out of order, the patrols each guard started
// and those with an error.
class PatrolTally {
public:
    void add(const std::vector<_BekciKayit>& patrols);

    // Most often unchecked first, then most often out of order, then SICIL.
    std::vector<CheckpointCompliance> checkpoints() const;
    // Most faulty patrols first, then most patrols, then SICIL.
    std::vector<GuardCompliance> guards() const;

private:
    void addRecord(const _Kayit& record);

    std::map<qint32, CheckpointCompliance> checkpoints_;
    std::map<qint32, GuardCompliance> guards_;
};
