/*
 * Holds the plan and the reads of a tour and runs the audits over them. openTour replaces the
 * plan; openReads takes the period's reads from the database, while useReads cuts them out of
 * reads already in memory, and both end in setReads. The audit refers to plan_ and views_ in
 * place, so new reads reach it by assignment to views_, without building it again.
 */
#include "TDMRpTur1.h"

#include "AuditReadLoader.h"
#include "TourPlanReader.h"
#include "storage/RecordQuery.h"
#include "storage/TFrZData.h"

#include <algorithm>
#include <optional>

TDMRpTur1::TDMRpTur1(TFrZData& data)
    : data_(data), audit_(std::make_unique<TourAudit>(plan_, views_)) {}

TDMRpTur1::~TDMRpTur1() = default;

bool TDMRpTur1::openTour(qint32 turNo) {
    // Read before anything is changed: if this raises, the former tour stays as it was.
    std::optional<TourPlan> plan = TourPlanReader(data_.ZCon()).read(turNo);
    // The audit goes first, as it refers to the two members replaced next.
    audit_.reset();
    plan_ = plan ? std::move(*plan) : TourPlan();
    views_ = AuditReadViews();
    recordQuery_.clear();
    audit_ = std::make_unique<TourAudit>(plan_, views_);
    return plan.has_value();
}

TourAuditPeriod TDMRpTur1::period(const QDate& firstDay, const QDate& lastDay) const {
    return TourAuditPeriod::of(plan_, firstDay, lastDay);
}

bool TDMRpTur1::openReads(const TourAuditPeriod& period, const GuardReadFilter& guardFilter,
                          OperatorPrompt& prompt) {
    recordQuery_ = periodQuery(period, guardFilter.probeNo, prompt);
    if (recordQuery_.isEmpty())
        return false;
    setReads(AuditReadLoader().load(data_.ZCon(), recordQuery_), period, guardFilter);
    return true;
}

// The loaded reads must not belong to this object's own views_, which periodQuery empties before
// they are copied.
bool TDMRpTur1::useReads(const std::vector<AuditRead>& loaded, const TourAuditPeriod& period,
                         const GuardReadFilter& guardFilter, OperatorPrompt& prompt) {
    // The query is built only to find the period's year tables, as openReads
    // does; the reads come from `loaded`, bounded as that query bounds them.
    recordQuery_ = periodQuery(period, guardFilter.probeNo, prompt);
    if (recordQuery_.isEmpty())
        return false;
    setReads(readsWithin(loaded, period, guardFilter.probeNo), period, guardFilter);
    return true;
}

std::vector<AuditRead> TDMRpTur1::readsWithin(const std::vector<AuditRead>& loaded,
                                              const TourAuditPeriod& period, qint32 probeNo) {
    // The loaded reads are in probe, time and record-number order: each probe's
    // run is cut to the period by binary search, so that a day of a year costs
    // the day's reads, not the year's.
    const auto byProbe = [](qint32 probe, const AuditRead& read) { return probe < read.KALEMNO; };
    const auto beforeStart = [](const AuditRead& read, AuditTime time) {
        return read.ZAMAN < time;
    };
    const auto afterEnd = [](AuditTime time, const AuditRead& read) { return time < read.ZAMAN; };
    std::vector<AuditRead> reads;
    // upper_bound on the probe number ends the run after at least one read, so the loop moves on.
    // Within a run both limits are included: for a period of 10 to 20, times 5, 10, 20 and 21
    // leave 10 and 20.
    for (auto run = loaded.begin(); run != loaded.end();) {
        const auto runEnd = std::upper_bound(run, loaded.end(), run->KALEMNO, byProbe);
        if (probeNo == 0 || run->KALEMNO == probeNo) {
            const auto first = std::lower_bound(run, runEnd, period.start, beforeStart);
            reads.insert(reads.end(), first,
                         std::upper_bound(first, runEnd, period.readsEnd, afterEnd));
        }
        run = runEnd;
    }
    return reads;
}

QString TDMRpTur1::periodQuery(const TourAuditPeriod& period, qint32 probeNo,
                               OperatorPrompt& prompt) {
    // Dropped before the search, so a period without a year table leaves no earlier reads behind.
    views_ = AuditReadViews();
    return BuildRecordQuery(data_, AuditTimeToDayCount(period.start),
                            AuditTimeToDayCount(period.readsEnd), probeNo, true, prompt);
}

void TDMRpTur1::setReads(std::vector<AuditRead> reads, const TourAuditPeriod& period,
                         const GuardReadFilter& guardFilter) {
    GuardReadFilter auditedGuards = guardFilter;
    // The earlier limit wins: a filter up to 500 with a query end of 400 gives 400.
    auditedGuards.until = std::min(guardFilter.until, period.queryEnd);
    views_ = AuditReadViews(std::move(reads), auditedGuards);
}

void TDMRpTur1::TurDenetle(TourAuditVariant variant, const TourAuditPeriod& period) {
    audit_->TurDenetle(variant, period.start, period.end);
}

void TDMRpTur1::KontrolsuzDenetle(const TourAuditPeriod& period) {
    audit_->KontrolsuzDenetle(period.start, period.end);
}
