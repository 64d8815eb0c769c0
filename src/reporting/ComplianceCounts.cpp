/*
 * Takes the figures of one finished audit, adds such figures together and derives two ratios from
 * them. Most figures are copied from the audit's counters, while the compliant patrols are counted
 * here from the patrol list. The ratios are worked out on demand from the sums, so they hold for
 * one day and for a total alike.
 */
#include "ComplianceCounts.h"

#include "audit/TourAudit.h"

#include <algorithm>

namespace {

std::optional<double> ratio(qint32 part, qint32 whole) {
    if (whole == 0)
        return std::nullopt;
    // The cast comes before the division: 3 of 4 gives 0.75, where whole numbers would give 0.
    return static_cast<double>(part) / whole;
}

} // namespace

ComplianceCounts ComplianceCounts::of(const TourAudit& audit, qint32 scheduled) {
    const AuditCounters& counters = audit.counters();
    ComplianceCounts counts;
    counts.scheduled = scheduled;
    counts.normal = counters.NormalTur;
    counts.early = counters.ErkenTur;
    counts.late = counters.GecTur;
    counts.undefined = counters.TanimsizTur;
    counts.missed = counters.TuraCikilmamis;
    counts.endedEarly = counters.TurSuresiEksik;
    counts.endedLate = counters.TurSuresiFazla;
    counts.checked = counters.LNokta;
    counts.unchecked = counters.KontrolsuzNokta;
    counts.metal = counters.YabanciCisim;
    counts.burst = counters.TanimsizTom;
    // A patrol that started early, late or outside the plan is marked faulty,
    // so a started patrol without a fault is one that started normally.
    const std::vector<_BekciKayit>& patrols = audit.BekciListesi();
    counts.compliant = static_cast<qint32>(
        std::count_if(patrols.begin(), patrols.end(),
                      [](const _BekciKayit& patrol) { return patrol.Basladi && !patrol.Hatali; }));
    return counts;
}

// A figure added to the struct must be added here too, or totals leave it at zero.
ComplianceCounts& ComplianceCounts::operator+=(const ComplianceCounts& other) {
    scheduled += other.scheduled;
    normal += other.normal;
    early += other.early;
    late += other.late;
    undefined += other.undefined;
    missed += other.missed;
    endedEarly += other.endedEarly;
    endedLate += other.endedLate;
    checked += other.checked;
    unchecked += other.unchecked;
    metal += other.metal;
    burst += other.burst;
    compliant += other.compliant;
    return *this;
}

// On a total this weighs each day by its slots: 1 of 2 and 9 of 10 add up to 10 of 12, about 0.83,
// not the mean 0.7.
std::optional<double> ComplianceCounts::rate() const {
    return ratio(compliant, scheduled);
}

std::optional<double> ComplianceCounts::coverage() const {
    return ratio(checked, checked + unchecked);
}
