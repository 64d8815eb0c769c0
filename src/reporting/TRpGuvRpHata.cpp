/*
 * Lets the base class print the patrols marked Hatali, or prints a single message row itself when
 * the audit has no error, with messagePrinted_ ending that run on the second call.
 */
#include "TRpGuvRpHata.h"

#include "audit/TourAudit.h"

TRpGuvRpHata::TRpGuvRpHata(const TourAudit& audit, const TourReportHeader& header)
    : TRpGuvRpT(audit, header, QStringLiteral("Tur Hataları Raporu"), ReportKind::TourErrors,
                QStringLiteral("Tanımsız Devriye:")) {
    // During base construction printsPatrol() still resolved to the base version, which accepts
    // every patrol; this second rewind finds the first one with an error.
    TRpGuvRpHata::QRBeforePrint();
}

void TRpGuvRpHata::QRBeforePrint() {
    messagePrinted_ = false;
    TRpGuvRpT::QRBeforePrint();
}

bool TRpGuvRpHata::printsPatrol(const _BekciKayit& patrol) const {
    return !audit().HataVar() || patrol.Hatali;
}

bool TRpGuvRpHata::printsSummary() const {
    return audit().HataVar();
}

bool TRpGuvRpHata::needData() {
    if (audit().HataVar())
        return TRpGuvRpT::needData();
    clearDetail();
    if (messagePrinted_) {
        endRows();
        return false;
    }
    showMessage(
        QStringLiteral("-------------- Bu tarih aralığında devriye hatası yoktur. --------------"));
    messagePrinted_ = true;
    listRow(QStringLiteral("message"));
    return true;
}
