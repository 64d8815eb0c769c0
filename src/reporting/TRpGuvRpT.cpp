/*
 * Turns the audit's patrol list into printed rows on demand: each needData() call fills the labels
 * for one row and returns true, or ends the run and returns false. A patrol gives a header row,
 * then a row for each of its reads, and a read with several error lines gives one further row for
 * each line after the first. The cursors patrol_ and read_ and the flags pendingHeader_ and
 * readPending_ keep the position between calls, so QRBeforePrint() has to reset them before a run.
 */
#include "TRpGuvRpT.h"

#include "audit/TourAudit.h"

namespace {

const QString NoTime = QStringLiteral("__/__/____ __:__:__");
const QString NoInterval = QStringLiteral("__:__:__");

QStringList errorLines(const QString& hatalar) {
    // Empty parts are dropped, so a closing line break adds no blank row: "a\r\nb\r\n" gives two
    // lines.
    return hatalar.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

TRpGuvRpT::TRpGuvRpT(const TourAudit& audit, const TourReportHeader& header)
    : TRpGuvRpT(audit, header, QStringLiteral("Tur Denetimli Güvenlik Görevlisi Raporu"),
                ReportKind::TourAudited, QStringLiteral("Tanımsız Devriye ")) {}

TRpGuvRpT::TRpGuvRpT(const TourAudit& audit, const TourReportHeader& header, const QString& title,
                     ReportKind kind, const QString& tanimsizCaption)
    : TourReportLayout(title, header, kind), audit_(audit) {
    addSummary(audit.counters(), tanimsizCaption);
    // The first run is prepared right after construction; later runs call it again.
    TRpGuvRpT::QRBeforePrint();
}

bool TRpGuvRpT::printsPatrol(const _BekciKayit&) const {
    return true;
}

std::size_t TRpGuvRpT::nextPatrol(std::size_t index) const {
    const auto& patrols = audit_.BekciListesi();
    while (index < patrols.size() && !printsPatrol(patrols[index]))
        ++index;
    return index;
}

void TRpGuvRpT::QRBeforePrint() {
    restartRows();
    continuation_.clear();
    continuationIndex_ = 0;
    patrol_ = nextPatrol(0);
    pendingHeader_ = patrol_ < audit_.BekciListesi().size();
    read_ = 0;
    readPending_ = false;
}

bool TRpGuvRpT::continuationRow() {
    if (continuationIndex_ < continuation_.size()) {
        acikla->text = continuation_[continuationIndex_++];
        listRow(QStringLiteral("detail"));
        return true;
    }
    continuation_.clear();
    continuationIndex_ = 0;
    return false;
}

bool TRpGuvRpT::needData() {
    clearDetail();
    if (continuationRow())
        return true;
    const auto& patrols = audit_.BekciListesi();
    if (patrol_ >= patrols.size()) {
        endRows();
        return false;
    }
    // Neither a header nor a read is left, so this patrol is finished. A patrol without reads gets
    // here right after its header row.
    if (!readPending_ && !pendingHeader_) {
        patrol_ = nextPatrol(patrol_ + 1);
        pendingHeader_ = true;
    }
    if (patrol_ >= patrols.size()) {
        endRows();
        return false;
    }
    const _BekciKayit& patrol = patrols[patrol_];
    if (pendingHeader_) {
        patrolRow(patrol);
        return true;
    }
    readRow(patrol.Kayitlar[read_]);
    // read_ moves on before the comparison: after the last of three reads it is 3, the flag turns
    // false and the next call goes to the next patrol.
    readPending_ = ++read_ < patrol.Kayitlar.size();
    listRow(QStringLiteral("detail"));
    return true;
}

void TRpGuvRpT::patrolRow(const _BekciKayit& patrol) {
    acikla->text = patrol.Aciklama;
    acikla->colour = Qt::blue;
    isim->text = patrol.Isim;
    isim->colour = patrol.Basladi ? Qt::black : Qt::red;
    showLine(true);
    if (patrol.Zaman != 0) {
        Tarih->text = dateTimeText(patrol.Zaman);
    } else {
        Tarih->text = NoTime;
        sure->text = NoInterval;
    }
    read_ = 0;
    readPending_ = !patrol.Kayitlar.empty();
    pendingHeader_ = false;
    listRow(QStringLiteral("patrol"));
}

void TRpGuvRpT::readRow(const _Kayit& read) {
    if (read.Cins == 2) {
        checkpointRow(read);
    } else if (read.Cins == 32 || read.Cins == 64) {
        for (Label* label : {Nokta, acikla, Tarih, sure, Durum})
            label->colour = Qt::red;
        sure->text = read.Sure;
        Nokta->text =
            read.Cins == 32 ? QStringLiteral("Vardelon uclarına metal temas etmiş...") : read.Nokta;
        Tarih->text = dateTimeText(read.Zaman);
    }
    // Errors go with the row they were found on, whatever its kind: a duration
    // error on a patrol's last read is printed even when that read is a metal
    // contact or a burst.
    const QStringList lines = errorLines(read.Hatalar);
    if (!lines.isEmpty()) {
        acikla->text = lines.first();
        // The whole list is kept, but the index starts at 1 because the first line is already on
        // this row.
        continuation_ = lines;
        continuationIndex_ = 1;
    }
}

void TRpGuvRpT::checkpointRow(const _Kayit& read) {
    Nokta->text = read.Nokta;
    Durum->text = read.Durum;
    if (!read.Durum.isEmpty())
        Durum->colour = Qt::red;
    if (read.Zaman != 0) {
        sure->text = read.Sure;
        Tarih->text = dateTimeText(read.Zaman);
    } else {
        Tarih->text = NoTime;
        sure->text = NoInterval;
    }
}
