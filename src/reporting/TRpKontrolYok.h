#pragma once

#include "TourReportLayout.h"

#include <QStringList>

class TourAudit;

// "Kontrol Edilmeyen Noktalar Raporu": each start of the unchecked-point audit
// with the points it left unchecked, one point a row; the guard's name, the time
// and the line only on the first. No totals page.
class TRpKontrolYok : public TourReportLayout {
public:
    TRpKontrolYok(const TourAudit& audit, const TourReportHeader& header);

    bool needData() override;
    void QRBeforePrint();

private:
    // Moves on to the next record once this one's points are printed; false when none is left.
    bool advance();

    const TourAudit& audit_;
    std::size_t record_ = 0;
    QStringList lines_;
    int index_ = 0;
    bool messagePrinted_ = false;
};
