#pragma once

#include "audit/AuditReadViews.h"
#include "audit/TourAudit.h"
#include "audit/TourAuditPeriod.h"
#include "audit/TourPlan.h"

#include <QDate>
#include <QString>

#include <memory>

class OperatorPrompt;
class TFrZData;

// The data module of one tour-report run: the plan of the chosen tour, the reads
// of the audited period and the audit that compares them. A report form creates
// one per preparation and keeps it, with the results, while the report lives.
//
// The order of use: openTour, period, openReads, then TurDenetle or
// KontrolsuzDenetle. Opening another tour drops the reads and the results.
class TDMRpTur1 {
public:
    explicit TDMRpTur1(TFrZData& data);
    ~TDMRpTur1();
    TDMRpTur1(const TDMRpTur1&) = delete;
    TDMRpTur1& operator=(const TDMRpTur1&) = delete;

    // Reads TUR, TUR1 and TUR2 of the tour on ZCon; false when there is no such
    // tour (the plan is then empty). Raises AppError when the database fails.
    bool openTour(qint32 turNo);
    const TourPlan& plan() const { return plan_; }

    // The audited period of the days `firstDay` to `lastDay` for the open tour.
    TourAuditPeriod period(const QDate& firstDay, const QDate& lastDay) const;

    // Reads every read of `period`, from its start to its reads end, of probe
    // `guardFilter.probeNo` (0: all probes); the guard reads that open patrols
    // are those `guardFilter` accepts up to the period's query end. False when no year table of the
    // period exists: the operator has been told through `prompt` and nothing was read.
    bool openReads(const TourAuditPeriod& period, const GuardReadFilter& guardFilter,
                   OperatorPrompt& prompt);
    // As openReads, from reads loaded before by an openReads of a period that
    // holds this one: only the reads of `period` are kept. False, with the
    // operator told, when no year table of the period exists.
    bool useReads(const std::vector<AuditRead>& loaded, const TourAuditPeriod& period,
                  const GuardReadFilter& guardFilter, OperatorPrompt& prompt);
    // The query text of the last openReads (empty when none found a year table).
    const QString& recordQuery() const { return recordQuery_; }
    const AuditReadViews& views() const { return views_; }

    // The audits run from the period's start to its end: the guard reads after
    // the end only meet the last slot or become patrols outside the plan, and
    // the other reads after the query end only finish the last patrols.
    void TurDenetle(TourAuditVariant variant, const TourAuditPeriod& period);
    void KontrolsuzDenetle(const TourAuditPeriod& period);
    const TourAudit& audit() const { return *audit_; }

private:
    // The reads of `loaded` (in openReads' order) within the period's reads, of
    // probe `probeNo` (0: all).
    static std::vector<AuditRead> readsWithin(const std::vector<AuditRead>& loaded,
                                              const TourAuditPeriod& period, qint32 probeNo);
    QString periodQuery(const TourAuditPeriod& period, qint32 probeNo, OperatorPrompt& prompt);
    void setReads(std::vector<AuditRead> reads, const TourAuditPeriod& period,
                  const GuardReadFilter& guardFilter);

    TFrZData& data_;
    TourPlan plan_;
    AuditReadViews views_;
    QString recordQuery_;
    // Built on plan_ and views_, which it reads by reference: remade whenever
    // the plan changes.
    std::unique_ptr<TourAudit> audit_;
};
