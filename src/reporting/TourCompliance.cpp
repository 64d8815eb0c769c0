#include "TourCompliance.h"

#include "ComplianceObserver.h"
#include "PatrolTally.h"
#include "TDMRpTur1.h"

#include <algorithm>
#include <optional>

TourCompliance::TourCompliance(TFrZData& data) : data_(data) {}

TourCompliance::Outcome TourCompliance::run(const std::vector<qint32>& tours, const QDate& firstDay,
                                            const QDate& lastDay, const GuardReadFilter& probes,
                                            OperatorPrompt& prompt, ComplianceObserver* observer) {
    summary_ = ComplianceSummary();
    if (!toursExist(tours))
        return Outcome::UnknownTour;
    probes_ = probes;
    prompt_ = &prompt;
    observer_ = observer;
    done_ = 0;
    total_ = static_cast<int>(tours.size() * (firstDay.daysTo(lastDay) + 1));
    // The reads do not depend on the tour: those of the period that holds every
    // tour's are fetched once, each tour's days take their own from them.
    const std::optional<std::vector<AuditRead>> loaded = readsOf(tours, firstDay, lastDay);
    if (!loaded)
        return Outcome::NoYearTable;
    PatrolTally tally;
    for (const qint32 turNo : tours)
        if (const Outcome outcome = auditTour(turNo, firstDay, lastDay, *loaded, tally);
            outcome != Outcome::Done)
            return outcome;
    std::stable_sort(
        summary_.days.begin(), summary_.days.end(),
        [](const ComplianceDay& a, const ComplianceDay& b) { return a.date < b.date; });
    summary_.checkpoints = tally.checkpoints();
    summary_.guards = tally.guards();
    return Outcome::Done;
}

std::optional<std::vector<AuditRead>> TourCompliance::readsOf(const std::vector<qint32>& tours,
                                                              const QDate& firstDay,
                                                              const QDate& lastDay) {
    TDMRpTur1 module(data_);
    std::optional<TourAuditPeriod> whole;
    for (const qint32 turNo : tours) {
        module.openTour(turNo);
        const TourAuditPeriod period = module.period(firstDay, lastDay);
        if (!whole) {
            whole = period;
            continue;
        }
        whole->start = std::min(whole->start, period.start);
        whole->end = std::max(whole->end, period.end);
        whole->queryEnd = std::max(whole->queryEnd, period.queryEnd);
        whole->readsEnd = std::max(whole->readsEnd, period.readsEnd);
    }
    if (!whole || !module.openReads(*whole, probes_, *prompt_))
        return std::nullopt;
    return module.views().reads();
}

TourCompliance::Outcome TourCompliance::auditTour(qint32 turNo, const QDate& firstDay,
                                                  const QDate& lastDay,
                                                  const std::vector<AuditRead>& loaded,
                                                  PatrolTally& tally) {
    TDMRpTur1 module(data_);
    module.openTour(turNo);
    const qint32 scheduled = static_cast<qint32>(module.plan().startTimes.size());
    // A query per day would scan the year table again for every day: each day
    // is audited on its own share of the reads fetched once, exactly as an
    // audit of that single day reads them.
    for (QDate day = firstDay; day <= lastDay; day = day.addDays(1)) {
        if (observer_ && observer_->cancelled())
            return Outcome::Cancelled;
        // The module drops the day before's reads when it takes the next day's
        // and its audit its results when it runs again.
        const TourAuditPeriod period = module.period(day, day);
        if (!module.useReads(loaded, period, probes_, *prompt_))
            return Outcome::NoYearTable;
        module.TurDenetle(TourAuditVariant::Audited, period);
        const TourAudit& audit = module.audit();
        summary_.days.push_back({day, turNo, ComplianceCounts::of(audit, scheduled)});
        summary_.totals += summary_.days.back().counts;
        tally.add(audit.BekciListesi());
        ++done_;
        if (observer_)
            observer_->dayDone(summary_.days.back(), done_, total_);
    }
    return Outcome::Done;
}

bool TourCompliance::toursExist(const std::vector<qint32>& tours) {
    TDMRpTur1 module(data_);
    for (const qint32 turNo : tours) {
        if (!module.openTour(turNo)) {
            unknownTour_ = turNo;
            return false;
        }
    }
    return true;
}
