#include "TourAudit.h"

#include "core/OperatorPrompt.h"

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

const QString LateStart = QStringLiteral("Devriye Geç Başlamış");
const QString EarlyStart = QStringLiteral("Devriye Erken Başlamış");
const QString UndefinedTour = QStringLiteral("- Tanımsız Tur");
const QString NoPatrol = QStringLiteral("Devriyeye Çıkılmamış");
const QString NoTour = QStringLiteral("Tura Çıkılmamış");
const QString MetalText = QStringLiteral("Vardelon ucu metale temas etmiş...");
const QString BurstText =
    QStringLiteral("Vardelon'e Ardarda Çok Sayıda Tanımsız TOM dokundurulmuş");

// Indexes into HataMetinleri.
enum Hata {
    KontrolEdilmemis = 0,
    SiraHatasi = 5,
    ErkenKontrol = 6,
    GecKontrol = 7,
    DevriyeErkenBitmis = 8,
    DevriyeGecBitmis = 9,
    DevriyeDisiNokta = 10,
    TekrarKontrol = 11,
};

bool contains(const std::vector<qint32>& list, qint32 value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A length of time as "hh:nn:ss". The hours go on past 23: a patrol or an
// interval of a day and an hour reads 25:00:00, not 01:00:00.
QString formatDuration(qint64 seconds) {
    const auto pad = [](qint64 value) { return QString::number(value).rightJustified(2, u'0'); };
    return pad(seconds / 3600) + u':' + pad(seconds / 60 % 60) + u':' + pad(seconds % 60);
}

} // namespace

const std::array<QString, 12>& TourAudit::HataMetinleri() {
    static const std::array<QString, 12> texts{
        QStringLiteral("- Kontrol Edilmemiş"),     QStringLiteral("- TUR Erken Başlamış"),
        QStringLiteral("- TUR Geç Başlamış"),      QStringLiteral("- TUR Erken Bitmiş"),
        QStringLiteral("- TUR Geç Bitmiş"),        QStringLiteral("- Sıra Hatası"),
        QStringLiteral("- Erken Kontrol Edilmiş"), QStringLiteral("- Geç Kontrol Edilmiş"),
        QStringLiteral("- Devriye Erken Bitmiş"),  QStringLiteral("- Devriye Geç Bitmiş"),
        QStringLiteral("- Devriye Dışı Nokta"),    QStringLiteral("- Tekrar Kontrol"),
    };
    return texts;
}

TourAudit::TourAudit(const TourPlan& plan, const AuditReadViews& views)
    : plan_(plan), views_(views), realPoints_(plan.realPoints()) {}

std::vector<_TurSaati> TourAudit::TurPlaniKur(AuditTime Baslangic, AuditTime Bitis,
                                              const std::vector<AuditTime>& startTimes) {
    std::vector<_TurSaati> schedule;
    const AuditTime last = AuditDateOf(Bitis);
    for (AuditTime day = AuditDateOf(Baslangic); day <= last; day += AuditDay) {
        for (AuditTime saat : startTimes) {
            AuditTime start = day + saat;
            // Compared with the entry appended last, also across days: 22:00 then
            // 02:00 puts the 02:00 on the next day.
            if (!schedule.empty() && schedule.back().Saat > start)
                start += AuditDay;
            schedule.push_back({start});
        }
    }
    return schedule;
}

void TourAudit::HataEkle(_Kayit& record, int index, const QString& extra) {
    record.Hatalar += HataMetinleri().at(static_cast<std::size_t>(index)) + extra + CrLf;
}

TourAudit::Tolerances TourAudit::startTolerances() const {
    // A late tolerance smaller than the early one is taken as reaching into the
    // next day, so a start is late only a day and the tolerance after its time.
    Tolerances tolerances{plan_.TBASMIN, plan_.TBASMAX};
    if (tolerances.hi < tolerances.lo)
        tolerances.hi += AuditDay;
    return tolerances;
}

void TourAudit::startRun(AuditTime Baslangic, AuditTime Bitis) {
    schedule_.clear();
    BekciListesi_.clear();
    KontrolsuzListesi_.clear();
    counters_ = AuditCounters();
    HataVar_ = false;
    NoktaNolari_.clear();
    NoktaAdlari_.clear();
    TurNoktaNolari_.clear();
    TurNoktaAdlari_.clear();
    for (const TourPoint* point : realPoints_) {
        NoktaNolari_.append(QString::number(point->NOKTA));
        NoktaAdlari_.append(point->name);
    }
    for (const TourPoint& point : plan_.points) {
        TurNoktaNolari_.append(QString::number(point.NOKTA));
        TurNoktaAdlari_.append(point.name);
    }
    tolerance_ = startTolerances();
    // The period runs from the first start time of the first day minus the early
    // tolerance to the last start time of the last day plus the late tolerance.
    // The slots are laid on the days those start times belong to: a tolerance
    // that reaches over midnight must not add the whole day before or after, all
    // of whose slots would be reported as missed.
    schedule_ = TurPlaniKur(Baslangic + plan_.TBASMIN, Bitis - plan_.TBASMAX, plan_.startTimes);
    g_ = 0;
    r_ = 0;
    DevriyeBaslangici = 0;
    SonNoktaZamani = 0;
}

_BekciKayit& TourAudit::newPatrol() {
    BekciListesi_.emplace_back();
    return BekciListesi_.back();
}

void TourAudit::startPatrol(_BekciKayit& patrol) const {
    const AuditRead& guard = guardRead();
    patrol.Sicil = guard.SICIL;
    patrol.Isim = guard.AD;
    patrol.Zaman = guard.ZAMAN;
    patrol.Basladi = true;
}

void TourAudit::TurDenetle(TourAuditVariant variant, AuditTime Baslangic, AuditTime Bitis) {
    startRun(Baslangic, Bitis);
    const QString& missedName = variant == TourAuditVariant::Audited ? NoPatrol : NoTour;
    std::size_t s = 0;
    while (s < schedule_.size() && !isAtGuardEnd()) {
        const AuditTime saat = schedule_[s].Saat;
        const AuditTime deadline = s + 1 < schedule_.size() ? schedule_[s + 1].Saat - tolerance_.lo
                                                            : saat + plan_.TSUREMAX;
        const AuditTime zaman = guardRead().ZAMAN;
        if (zaman >= deadline) {
            missedStart(saat, missedName);
            ++s;
            continue;
        }
        _BekciKayit& P = newPatrol();
        startPatrol(P);
        const bool late = zaman > saat + tolerance_.hi;
        const bool early = zaman < saat - tolerance_.lo;
        if (late) {
            P.Aciklama = LateStart;
            ++counters_.GecTur;
        } else if (early) {
            P.Aciklama = EarlyStart;
            ++counters_.ErkenTur;
        } else {
            ++counters_.NormalTur;
        }
        P.Hatali = late || early;
        DevriyeIsle(P);
        ++g_;
        if (!isAtGuardEnd() && (early || late)) {
            // Another guard read follows: this one is taken as a patrol outside the
            // plan and the next one is tried against the same slot.
            P.Aciklama = UndefinedTour;
            counters_.ErkenTur -= early ? 1 : 0;
            counters_.GecTur -= late ? 1 : 0;
            ++counters_.TanimsizTur;
            continue;
        }
        ++s;
    }
    for (; s < schedule_.size(); ++s)
        missedStart(schedule_[s].Saat, NoTour);
    for (; !isAtGuardEnd(); ++g_) {
        _BekciKayit& P = newPatrol();
        startPatrol(P);
        P.Aciklama = UndefinedTour;
        P.Hatali = true;
        ++counters_.TanimsizTur;
        DevriyeIsle(P);
    }
    if (variant == TourAuditVariant::Errors)
        HataVar_ = std::any_of(BekciListesi_.begin(), BekciListesi_.end(),
                               [](const _BekciKayit& patrol) { return patrol.Hatali; });
}

void TourAudit::missedStart(AuditTime saat, const QString& isim) {
    _BekciKayit& P = newPatrol();
    P.Isim = isim;
    P.Zaman = saat;
    P.Hatali = true;
    ++counters_.TuraCikilmamis;
    DevriyeIsle(P);
}

void TourAudit::DevriyeIsle(_BekciKayit& P) {
    // The rows of a patrol are counted before they are made: a year of patrols
    // then holds its read records without the spare room of a growing vector.
    if (!P.Basladi) {
        P.Hatali = true;
        P.Kayitlar.reserve(static_cast<std::size_t>(TurNoktaNolari_.size()));
        for (qsizetype i = 0; i < TurNoktaNolari_.size(); ++i)
            addUncheckedRow(P, TurNoktaNolari_[i].toInt(), TurNoktaAdlari_[i]);
        return;
    }
    const std::vector<const TourPoint*> unchecked = uncheckedPoints(guardIndex());
    P.Kayitlar.reserve(views_.patrolLength(guardIndex()) + unchecked.size());
    walkPatrolReads(P);
    DevriyeSuresiDenetle(P);
    for (const TourPoint* point : unchecked)
        addUncheckedRow(P, point->NOKTA, point->name);
}

void TourAudit::walkPatrolReads(_BekciKayit& P) {
    const std::vector<AuditRead>& reads = views_.reads();
    // The walk starts at the guard read that opened the patrol: with the guard
    // view limited to some guards, the first guard read after the cursor can be
    // another guard's, whose reads are not this patrol's. The cursor still only
    // moves forward: the previous patrol ended at or before this read.
    const std::size_t opening = guardIndex();
    r_ = std::max(r_, opening);
    DevriyeBaslangici = reads[r_].ZAMAN;
    patrolHasCheckpoint_ = false;
    std::vector<qint32> visited;
    const std::size_t length = views_.patrolLength(r_);
    visited.reserve(length);
    for (int position = 1; position <= static_cast<int>(length); ++position) {
        ++r_;
        P.Kayitlar.push_back(readRecord(r_, position, visited, P));
        visited.push_back(reads[r_].SICIL);
    }
    ++r_;
}

_Kayit TourAudit::readRecord(std::size_t index, int position, const std::vector<qint32>& visited,
                             _BekciKayit& P) {
    const AuditRead& read = views_.reads()[index];
    _Kayit K;
    K.Okundu = true;
    K.Zaman = read.ZAMAN;
    const AuditTime interval = views_.OSURE(index);
    K.Sure = durationText(interval);
    switch (read.TIP) {
    case ReadTip::Checkpoint:
        ++counters_.LNokta;
        if (!realPoints_.empty())
            checkPoint(K, read, interval, position, visited, P);
        K.Sicil = read.SICIL;
        K.Nokta = read.AD;
        K.Durum = views_.DURUM(index);
        K.Cins = ReadTip::Checkpoint;
        SonNoktaZamani = read.ZAMAN;
        patrolHasCheckpoint_ = true;
        break;
    case ReadTip::Metal:
        K.Nokta = MetalText;
        K.Cins = ReadTip::Metal;
        P.Hatali = true;
        ++counters_.YabanciCisim;
        break;
    case ReadTip::UndefinedBurst:
        K.Nokta = BurstText;
        K.Cins = ReadTip::UndefinedBurst;
        P.Hatali = true;
        ++counters_.TanimsizTom;
        break;
    default:
        break;
    }
    return K;
}

void TourAudit::checkPoint(_Kayit& K, const AuditRead& read, AuditTime interval, int position,
                           const std::vector<qint32>& visited, _BekciKayit& P) {
    // Only the first test that matches is recorded. A tour holding the same point
    // twice is judged by the first of its rows (the lower SIRA).
    const TourPoint* point = plan_.pointNumbered(read.SICIL);
    const bool timed = point && point->SURE1 != 0 && point->SURE2 != 0;
    if (!point)
        recordError(P, K, DevriyeDisiNokta, &AuditCounters::NoktaTurdaYok);
    else if (contains(visited, read.SICIL))
        recordError(P, K, TekrarKontrol, &AuditCounters::TekrarKontrol);
    else if (plan_.isOrdered() && point->SIRA != position)
        recordError(P, K, SiraHatasi, &AuditCounters::SiraHatasi);
    else if (timed && point->SURE1 > interval)
        recordError(P, K, ErkenKontrol, &AuditCounters::ErkenKontrol);
    else if (timed && interval > point->SURE2)
        recordError(P, K, GecKontrol, &AuditCounters::GecKontrol);
}

void TourAudit::DevriyeSuresiDenetle(_BekciKayit& P) {
    if (P.Kayitlar.empty() || plan_.TSUREMIN == 0 || plan_.TSUREMAX == 0)
        return;
    // The duration runs from the guard read to the patrol's last checkpoint read.
    // A patrol without a checkpoint read has no duration; its points are listed
    // as unchecked instead, and no figure is borrowed from an earlier patrol.
    if (!patrolHasCheckpoint_)
        return;
    const AuditTime duration = SonNoktaZamani - DevriyeBaslangici;
    const QString extra = u' ' + durationText(duration);
    if (duration > plan_.TSUREMAX)
        recordError(P, P.Kayitlar.back(), DevriyeGecBitmis, &AuditCounters::TurSuresiFazla, extra);
    else if (duration < plan_.TSUREMIN)
        recordError(P, P.Kayitlar.back(), DevriyeErkenBitmis, &AuditCounters::TurSuresiEksik,
                    extra);
}

void TourAudit::addUncheckedRow(_BekciKayit& P, qint32 nokta, const QString& name) {
    _Kayit K;
    K.Sicil = nokta;
    K.Nokta = name;
    K.Cins = ReadTip::Checkpoint;
    recordError(P, K, KontrolEdilmemis, &AuditCounters::KontrolsuzNokta);
    P.Kayitlar.push_back(std::move(K));
}

void TourAudit::recordError(_BekciKayit& P, _Kayit& K, int index, qint32 AuditCounters::*counter,
                            const QString& extra) {
    HataEkle(K, index, extra);
    ++(counters_.*counter);
    P.Hatali = true;
}

std::vector<const TourPoint*> TourAudit::uncheckedPoints(std::size_t guardIndex) const {
    const std::vector<qint32> visited = views_.visitedPoints(guardIndex);
    std::vector<const TourPoint*> unchecked;
    for (const TourPoint* point : realPoints_)
        if (!contains(visited, point->NOKTA))
            unchecked.push_back(point);
    return unchecked;
}

QString TourAudit::ACIKLAMA(std::size_t index) const {
    QString text;
    for (const TourPoint* point : uncheckedPoints(index))
        text += point->name + CrLf;
    return text;
}

QString TourAudit::ACIKLAMA1(std::size_t index) const {
    QString text;
    for (const TourPoint* point : uncheckedPoints(index))
        text += QString::number(point->NOKTA) + CrLf;
    return text;
}

void TourAudit::KontrolsuzDenetle(AuditTime Baslangic, AuditTime Bitis) {
    startRun(Baslangic, Bitis);
    // Only the start window of each slot counts here; the next slot and the
    // longest duration play no part.
    std::size_t s = 0;
    while (s < schedule_.size() && !isAtGuardEnd()) {
        const AuditTime saat = schedule_[s].Saat;
        const AuditTime zaman = guardRead().ZAMAN;
        if (zaman < saat - tolerance_.lo) {
            addUncheckedReport();
            ++g_;
        } else if (zaman <= saat + tolerance_.hi) {
            addUncheckedReport();
            ++g_;
            ++s;
        } else {
            addMissedReport(saat);
            ++s;
        }
    }
    for (; s < schedule_.size(); ++s)
        addMissedReport(schedule_[s].Saat);
    for (; !isAtGuardEnd(); ++g_)
        addUncheckedReport();
}

void TourAudit::addUncheckedReport() {
    const QString noktalar = ACIKLAMA(guardIndex());
    if (noktalar.isEmpty())
        return;
    const AuditRead& guard = guardRead();
    KontrolsuzListesi_.push_back({guard.SICIL, guard.AD, guard.ZAMAN, noktalar});
}

void TourAudit::addMissedReport(AuditTime saat) {
    QString noktalar;
    for (const QString& name : NoktaAdlari_)
        noktalar += name + CrLf;
    KontrolsuzListesi_.push_back({0, NoTour, saat, noktalar});
}

void TourAudit::DenetimSonucunuSil(OperatorPrompt& prompt) {
    BusyScope busy(prompt);
    std::vector<_TurSaati>().swap(schedule_);
    std::vector<_BekciKayit>().swap(BekciListesi_);
    std::vector<_KontrolsuzRap>().swap(KontrolsuzListesi_);
}

QString TourAudit::durationText(AuditTime interval) {
    const qint64 seconds = std::max<AuditTime>(interval, 0) / AuditSecond;
    constexpr qint64 secondsPerDay = AuditDay / AuditSecond;
    if (seconds >= secondsPerDay)
        return formatDuration(seconds);
    // Made once per second of the day and shared by every row that shows it.
    if (durationTexts_.empty())
        durationTexts_.resize(secondsPerDay);
    QString& text = durationTexts_[static_cast<std::size_t>(seconds)];
    if (text.isNull())
        text = formatDuration(seconds);
    return text;
}
