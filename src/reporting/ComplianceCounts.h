#pragma once

#include <QtGlobal>

#include <optional>

class TourAudit;

// The patrol figures of one tour on one day, or of several added together:
// the scheduled slots, the patrols by how they started and ended, the points
// checked and left unchecked, and the metal contacts and bursts.
struct ComplianceCounts {
    qint32 scheduled = 0;
    qint32 normal = 0;
    qint32 early = 0;
    qint32 late = 0;
    qint32 undefined = 0;
    qint32 missed = 0;
    qint32 endedEarly = 0;
    qint32 endedLate = 0;
    qint32 checked = 0;
    qint32 unchecked = 0;
    qint32 metal = 0;
    qint32 burst = 0;
    // Patrols that started within the tolerances and had no error at all.
    qint32 compliant = 0;

    // The figures of a finished audit whose plan schedules `scheduled` slots.
    static ComplianceCounts of(const TourAudit& audit, qint32 scheduled);

    ComplianceCounts& operator+=(const ComplianceCounts& other);

    // compliant ÷ scheduled; none when nothing was scheduled.
    std::optional<double> rate() const;
    // checked ÷ (checked + unchecked); none when there was no point to check.
    std::optional<double> coverage() const;
};
