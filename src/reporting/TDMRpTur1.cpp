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
    std::optional<TourPlan> plan = TourPlanReader(data_.ZCon()).read(turNo);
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
    views_ = AuditReadViews();
    recordQuery_ =
        BuildRecordQuery(data_, AuditTimeToDayCount(period.start),
                         AuditTimeToDayCount(period.readsEnd), guardFilter.probeNo, true, prompt);
    if (recordQuery_.isEmpty())
        return false;
    GuardReadFilter auditedGuards = guardFilter;
    auditedGuards.until = std::min(guardFilter.until, period.queryEnd);
    views_ = AuditReadViews(AuditReadLoader().load(data_.ZCon(), recordQuery_), auditedGuards);
    return true;
}

void TDMRpTur1::TurDenetle(TourAuditVariant variant, const TourAuditPeriod& period) {
    audit_->TurDenetle(variant, period.start, period.end);
}

void TDMRpTur1::KontrolsuzDenetle(const TourAuditPeriod& period) {
    audit_->KontrolsuzDenetle(period.start, period.end);
}
