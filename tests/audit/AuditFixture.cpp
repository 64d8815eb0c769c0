/*
 * Builds the plain data the audit tests run on and turns the results into short strings. A test
 * describes a tour in a TourSetup and chains reads on a ReadList; makeTour() and AuditRun bring
 * the two together, and the test then starts the audit itself on the run's `audit` member. Plans
 * and reads take their checkpoint names from the same function, so the expected texts match
 * whichever of the two a row was made from.
 */
#include "AuditFixture.h"

#include <algorithm>
#include <tuple>

AuditTime on(int day, int hour, int minute, int second) {
    // Day 1 is 1 March, hence day - 1: on(2, 9, 30, 5) is one whole day plus 09:30:05 after the
    // first midnight.
    return AuditTimeFromDayCount(DayCountFromDate(QDate(2025, 3, 1))) + (day - 1) * AuditDay +
           hm(hour, minute, second);
}

TourPlan makeTour(const TourSetup& setup) {
    TourPlan plan;
    plan.TURNO = 1;
    plan.AD = QStringLiteral("Tur 1");
    plan.TBASMIN = setup.lo;
    plan.TBASMAX = setup.hi;
    plan.TSUREMIN = setup.sureMin;
    plan.TSUREMAX = setup.sureMax;
    plan.SIRALI = setup.sirali;
    plan.points = setup.points;
    plan.startTimes = setup.starts;
    return plan;
}

QString pointName(qint32 sicil) {
    switch (sicil) {
    case 11:
        return QStringLiteral("Kapı A");
    case 12:
        return QStringLiteral("Depo B");
    case 13:
        return QStringLiteral("Çatı C");
    default:
        return QStringLiteral("P%1").arg(sicil);
    }
}

QString guardName(qint32 sicil) {
    return QStringLiteral("Bekçi %1").arg(sicil);
}

std::vector<TourPoint> pointsABC() {
    return {
        {11, 1, 0, 0, pointName(11)}, {12, 2, 0, 0, pointName(12)}, {13, 3, 0, 0, pointName(13)}};
}

ReadList& ReadList::add(qint32 probe, AuditTime zaman, qint32 sicil, qint32 tip,
                        const QString& ad) {
    // The record number follows the order of the calls, not the times: two reads of probe 1 and
    // then one of probe 2 get 1, 2 and 1.
    const auto sameProbe = std::count_if(
        reads_.begin(), reads_.end(), [probe](const AuditRead& r) { return r.KALEMNO == probe; });
    reads_.push_back({probe, zaman, static_cast<qint32>(sameProbe) + 1, sicil, tip, ad});
    return *this;
}

ReadList& ReadList::guard(AuditTime zaman, qint32 sicil, qint32 probe) {
    return add(probe, zaman, sicil, ReadTip::Guard, guardName(sicil));
}

ReadList& ReadList::point(AuditTime zaman, qint32 sicil, qint32 probe) {
    return add(probe, zaman, sicil, ReadTip::Checkpoint, pointName(sicil));
}

ReadList& ReadList::event(AuditTime zaman, const char* name, qint32 probe) {
    return add(probe, zaman, 71, ReadTip::Event, QString::fromUtf8(name));
}

ReadList& ReadList::special(AuditTime zaman, qint32 tip, qint32 probe) {
    return add(probe, zaman, 0, tip, QString());
}

std::vector<AuditRead> ReadList::reads() const {
    std::vector<AuditRead> sorted = reads_;
    // Sorts a copy, so the list can still be extended. Reads of one probe at the same time keep
    // the order they were added in, because their record numbers rise.
    std::stable_sort(sorted.begin(), sorted.end(), [](const AuditRead& a, const AuditRead& b) {
        return std::tie(a.KALEMNO, a.ZAMAN, a.KAYITNO) < std::tie(b.KALEMNO, b.ZAMAN, b.KAYITNO);
    });
    return sorted;
}

// Members are initialised in the order the struct declares them, so `plan` and `views` must stay
// declared before `audit`. It is given these members rather than the arguments, which may be
// temporaries.
AuditRun::AuditRun(const TourPlan& tour, const ReadList& list, GuardReadFilter filter)
    : plan(tour), views(list.reads(), filter), audit(plan, views) {}

std::string timeText(AuditTime time) {
    const AuditTime first = on(1, 0, 0);
    // Whole days since 1 March, counted from 1; the rest is less than a day, so the hours need no
    // modulo.
    const AuditTime day = (time - first) / AuditDay + 1;
    const AuditTime ofDay = time - first - (day - 1) * AuditDay;
    return QStringLiteral("%1 %2:%3:%4")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(ofDay / AuditHour, 2, 10, QLatin1Char('0'))
        .arg(ofDay / AuditMinute % 60, 2, 10, QLatin1Char('0'))
        .arg(ofDay / AuditSecond % 60, 2, 10, QLatin1Char('0'))
        .toStdString();
}

std::string patrolText(const _BekciKayit& patrol) {
    return (patrol.Isim + u'|' + patrol.Aciklama + u'|' + (patrol.Basladi ? u'B' : u'-') + u'|' +
            (patrol.Hatali ? u'H' : u'-'))
               .toStdString() +
           "|" + timeText(patrol.Zaman);
}

std::vector<std::string> patrolTexts(const TourAudit& audit) {
    std::vector<std::string> texts;
    for (const _BekciKayit& patrol : audit.BekciListesi())
        texts.push_back(patrolText(patrol));
    return texts;
}

std::vector<std::string> readTexts(const _BekciKayit& patrol) {
    std::vector<std::string> texts;
    for (const _Kayit& read : patrol.Kayitlar) {
        // Works on a copy, since the record is const; each CR LF becomes one semicolon, so two
        // errors read "- A;- B;".
        QString hatalar = read.Hatalar;
        hatalar.replace(QStringLiteral("\r\n"), QStringLiteral(";"));
        texts.push_back(QStringLiteral("%1 %2 %3|%4|%5|%6|%7")
                            .arg(read.Cins)
                            .arg(read.Sicil)
                            .arg(read.Nokta, hatalar, read.Durum, read.Sure,
                                 read.Okundu ? QStringLiteral("R") : QStringLiteral("U"))
                            .toStdString());
    }
    return texts;
}
