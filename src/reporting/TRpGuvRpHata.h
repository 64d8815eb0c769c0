#pragma once

#include "TRpGuvRpT.h"

// "Tur Hataları Raporu": the patrols with at least one error, printed as the
// tour-audited report prints them, and the totals of the whole audit. A period
// without any error prints one centred line and no totals page.
class TRpGuvRpHata : public TRpGuvRpT {
public:
    TRpGuvRpHata(const TourAudit& audit, const TourReportHeader& header);

    bool needData() override;
    void QRBeforePrint() override;

protected:
    bool printsPatrol(const _BekciKayit& patrol) const override;
    bool printsSummary() const override;

private:
    bool messagePrinted_ = false;
};
