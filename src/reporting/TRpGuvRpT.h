#pragma once

#include "TourReportLayout.h"
#include "audit/AuditRecords.h"

#include <QStringList>

class TourAudit;

// "Tur Denetimli Güvenlik Görevlisi Raporu": every patrol of the audit with its
// reads, its unchecked points and their errors, then the totals page. Rows are
// made on demand from the audit's patrol list, which must outlive the layout.
class TRpGuvRpT : public TourReportLayout {
public:
    TRpGuvRpT(const TourAudit& audit, const TourReportHeader& header);

    bool needData() override;
    // Rewinds to the first patrol: each run prints the same rows.
    virtual void QRBeforePrint();

protected:
    TRpGuvRpT(const TourAudit& audit, const TourReportHeader& header, const QString& title,
              ReportKind kind, const QString& tanimsizCaption);

    // Whether a patrol is printed at all.
    virtual bool printsPatrol(const _BekciKayit& patrol) const;
    const TourAudit& audit() const { return audit_; }

private:
    // The first printed patrol from `index` on (the list's size when none).
    std::size_t nextPatrol(std::size_t index) const;
    bool continuationRow();
    void patrolRow(const _BekciKayit& patrol);
    void readRow(const _Kayit& read);
    void checkpointRow(const _Kayit& read);

    const TourAudit& audit_;
    std::size_t patrol_ = 0; // the guard cursor
    bool pendingHeader_ = false;
    std::size_t read_ = 0; // the read cursor within the patrol
    bool readPending_ = false;
    QStringList continuation_;
    int continuationIndex_ = 0;
};
