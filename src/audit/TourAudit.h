#pragma once

#include "AuditCounters.h"
#include "AuditReadViews.h"
#include "AuditRecords.h"
#include "TourPlan.h"

#include <QStringList>

#include <array>
#include <vector>

class OperatorPrompt;

// The two reports of the tour audit: every patrol, or the same list for the
// errors report (which also learns whether any patrol had an error).
enum class TourAuditVariant { Audited, Errors };

// Compares the reads of a period with the plan of one tour. The plan and the
// reads are plain data handed in; the results stay in the object until
// DenetimSonucunuSil or the next run. Nothing here reads or writes a database.
//
// The audit walks the schedule, the guard reads and all reads strictly forward,
// each once.
class TourAudit {
public:
    TourAudit(const TourPlan& plan, const AuditReadViews& views);

    // The scheduled starts from the day of `Baslangic` to the day of `Bitis`: the
    // start times of every day in their order, a time earlier than the one before
    // it moved to the next day.
    static std::vector<_TurSaati> TurPlaniKur(AuditTime Baslangic, AuditTime Bitis,
                                              const std::vector<AuditTime>& startTimes);

    void TurDenetle(TourAuditVariant variant, AuditTime Baslangic, AuditTime Bitis);
    void KontrolsuzDenetle(AuditTime Baslangic, AuditTime Bitis);
    // Frees the schedule and the results, with the busy cursor while it runs.
    void DenetimSonucunuSil(OperatorPrompt& prompt);

    // Appends one error line to a read record: the text at `index`, `extra`, CR LF.
    static void HataEkle(_Kayit& record, int index, const QString& extra);
    static const std::array<QString, 12>& HataMetinleri();

    const std::vector<_TurSaati>& schedule() const { return schedule_; }
    const std::vector<_BekciKayit>& BekciListesi() const { return BekciListesi_; }
    const std::vector<_KontrolsuzRap>& KontrolsuzListesi() const { return KontrolsuzListesi_; }
    const AuditCounters& counters() const { return counters_; }
    bool HataVar() const { return HataVar_; }

    // The tour's real points (NOKTA > 0) as numbers and names, NOKTA order.
    const QStringList& NoktaNolari() const { return NoktaNolari_; }
    const QStringList& NoktaAdlari() const { return NoktaAdlari_; }
    // Every TUR1 row of the tour as numbers and names, NOKTA order, unfiltered.
    const QStringList& TurNoktaNolari() const { return TurNoktaNolari_; }
    const QStringList& TurNoktaAdlari() const { return TurNoktaAdlari_; }

    // ACIKLAMA of the guard read at `index` of all reads: the name of every real
    // point of the tour that the checkpoint reads right after the guard read did
    // not visit, each followed by CR LF; ACIKLAMA1: their numbers likewise.
    QString ACIKLAMA(std::size_t index) const;
    QString ACIKLAMA1(std::size_t index) const;

private:
    struct Tolerances {
        AuditTime lo = 0;
        AuditTime hi = 0;
    };

    Tolerances startTolerances() const;
    void startRun(AuditTime Baslangic, AuditTime Bitis);
    std::vector<const TourPoint*> uncheckedPoints(std::size_t guardIndex) const;

    _BekciKayit& newPatrol();
    void missedStart(AuditTime saat, const QString& isim);
    bool isAtGuardEnd() const { return g_ >= views_.guardReads().size(); }
    std::size_t guardIndex() const { return views_.guardReads()[g_]; }
    const AuditRead& guardRead() const { return views_.reads()[guardIndex()]; }
    void startPatrol(_BekciKayit& patrol) const;

    void DevriyeIsle(_BekciKayit& P);
    void walkPatrolReads(_BekciKayit& P);
    _Kayit readRecord(std::size_t index, int position, const std::vector<qint32>& visited,
                      _BekciKayit& P);
    void checkPoint(_Kayit& K, const AuditRead& read, AuditTime interval, int position,
                    const std::vector<qint32>& visited, _BekciKayit& P);
    void DevriyeSuresiDenetle(_BekciKayit& P);
    void addUncheckedRow(_BekciKayit& P, qint32 nokta, const QString& name);
    void recordError(_BekciKayit& P, _Kayit& K, int index, qint32 AuditCounters::*counter,
                     const QString& extra = QString());

    void addUncheckedReport();
    void addMissedReport(AuditTime saat);

    QString durationText(AuditTime interval);

    const TourPlan& plan_;
    const AuditReadViews& views_;
    std::vector<const TourPoint*> realPoints_;

    std::vector<_TurSaati> schedule_;
    std::vector<_BekciKayit> BekciListesi_;
    std::vector<_KontrolsuzRap> KontrolsuzListesi_;
    AuditCounters counters_;
    bool HataVar_ = false;

    QStringList NoktaNolari_;
    QStringList NoktaAdlari_;
    QStringList TurNoktaNolari_;
    QStringList TurNoktaAdlari_;

    // Run state: the cursors and the patrol being walked.
    Tolerances tolerance_;
    std::size_t g_ = 0; // position in the guard view
    std::size_t r_ = 0; // position in all reads
    AuditTime DevriyeBaslangici = 0;
    AuditTime SonNoktaZamani = 0;
    bool patrolHasCheckpoint_ = false;

    std::vector<QString> durationTexts_; // "hh:nn:ss" by second of the day, made once
};
