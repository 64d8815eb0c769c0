/*
 * Prints the points of each unchecked record one row at a time, or a single message row when there
 * are no records. Each needData() call gives one row; advance() loads the next record's points
 * once lines_ is used up. The position lives in record_, lines_ and index_ between calls, so
 * QRBeforePrint() resets them before a run.
 */
#include "TRpKontrolYok.h"

#include "audit/TourAudit.h"
#include "core/TurkishFormat.h"

namespace {

// A record without points (a missed start of a tour without points) still
// prints its row: the name and time tell that the start was missed.
QStringList pointLines(const QString& noktalar) {
    const QStringList lines = noktalar.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The single empty line keeps index_ below lines_.size() once, otherwise advance() would skip
    // the record.
    return lines.isEmpty() ? QStringList{QString()} : lines;
}

} // namespace

TRpKontrolYok::TRpKontrolYok(const TourAudit& audit, const TourReportHeader& header)
    : TourReportLayout(QStringLiteral("Kontrol Edilmeyen Noktalar Raporu"), header,
                       ReportKind::Unchecked),
      audit_(audit) {
    QRBeforePrint();
}

void TRpKontrolYok::QRBeforePrint() {
    restartRows();
    record_ = 0;
    const auto& records = audit_.KontrolsuzListesi();
    lines_ = records.empty() ? QStringList() : pointLines(records.front().Noktalar);
    index_ = 0;
    messagePrinted_ = false;
}

bool TRpKontrolYok::advance() {
    const auto& records = audit_.KontrolsuzListesi();
    while (index_ >= lines_.size()) {
        if (++record_ >= records.size())
            return false;
        lines_ = pointLines(records[record_].Noktalar);
        index_ = 0;
    }
    return true;
}

bool TRpKontrolYok::needData() {
    clearDetail();
    const auto& records = audit_.KontrolsuzListesi();
    // advance() runs only when there are records. With none, the first call falls through to the
    // message and the second ends here.
    if (messagePrinted_ || (!records.empty() && !advance())) {
        endRows();
        return false;
    }
    if (records.empty()) {
        showMessage(QStringLiteral(
            "-------------- Bu tarih aralığında kontrol edilmeyen nokta yoktur. --------------"));
        messagePrinted_ = true;
        listRow(QStringLiteral("message"));
        return true;
    }
    const _KontrolsuzRap& record = records[record_];
    // A record with three points gives one "patrol" row, then two "detail" rows.
    const bool first = index_ == 0;
    if (first) {
        Tarih->text = TurkishFormat::format(TurkishFormat::longDateFormat(),
                                            AuditTimeToDayCount(record.Zaman));
        isim->text = record.Isim;
        showLine(true);
    }
    // A missed start has nobody's SICIL ("Tura Çıkılmamış").
    isim->colour = record.Sicil == 0 ? Qt::red : Qt::black;
    Nokta->text = lines_[index_++];
    listRow(first ? QStringLiteral("patrol") : QStringLiteral("detail"));
    return true;
}
