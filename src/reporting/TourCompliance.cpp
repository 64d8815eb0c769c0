#include "TourCompliance.h"

#include "ComplianceObserver.h"
#include "PatrolTally.h"
#include "TDMRpTur1.h"

#include <algorithm>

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
    PatrolTally tally;
    for (const qint32 turNo : tours)
        if (const Outcome outcome = auditTour(turNo, firstDay, lastDay, tally);
            outcome != Outcome::Done)
            return outcome;
    std::stable_sort(
        summary_.days.begin(), summary_.days.end(),
        [](const ComplianceDay& a, const ComplianceDay& b) { return a.date < b.date; });
    summary_.checkpoints = tally.checkpoints();
    summary_.guards = tally.guards();
    return Outcome::Done;
}

TourCompliance::Outcome TourCompliance::auditTour(qint32 turNo, const QDate& firstDay,
                                                  const QDate& lastDay, PatrolTally& tally) {
    TDMRpTur1 module(data_);
    module.openTour(turNo);
    const qint32 scheduled = static_cast<qint32>(module.plan().startTimes.size());
    // The reads of the whole period are fetched once: a query per day would
    // scan the year table again for every day. Each day is then audited on its
    // own reads alone, exactly as an audit of that single day reads them.
    if (!module.openReads(module.period(firstDay, lastDay), probes_, *prompt_))
        return Outcome::NoYearTable;
    const std::vector<AuditRead> loaded = module.views().reads();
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
