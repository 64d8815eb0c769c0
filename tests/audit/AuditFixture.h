#pragma once

#include "audit/TourAudit.h"

#include <QString>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// Times of the audit tests: days of March 2025 and lengths of time.
AuditTime on(int day, int hour, int minute, int second = 0);
constexpr AuditTime hm(int hours, int minutes, int seconds = 0) {
    return hours * AuditHour + minutes * AuditMinute + seconds * AuditSecond;
}

// A tour plan built in a line: start times, tolerances and durations, the order flag.
struct TourSetup {
    TourSetup(std::vector<AuditTime> starts = {}, AuditTime lo = hm(0, 10),
              AuditTime hi = hm(0, 10), AuditTime sureMin = 0, AuditTime sureMax = hm(1, 0),
              QString sirali = QStringLiteral("F"))
        : starts(std::move(starts)), lo(lo), hi(hi), sureMin(sureMin), sureMax(sureMax),
          sirali(std::move(sirali)) {}

    std::vector<AuditTime> starts;
    AuditTime lo;
    AuditTime hi;
    AuditTime sureMin;
    AuditTime sureMax;
    QString sirali;
    std::vector<TourPoint> points;
};
TourPlan makeTour(const TourSetup& setup);

// The three points of most tests: A (SICIL 11, SIRA 1), B (12, 2), C (13, 3).
std::vector<TourPoint> pointsABC();

// Reads in the order the database delivers them; record numbers count per probe.
class ReadList {
public:
    ReadList& guard(AuditTime zaman, qint32 sicil = 1, qint32 probe = 1);
    ReadList& point(AuditTime zaman, qint32 sicil, qint32 probe = 1);
    ReadList& event(AuditTime zaman, const char* name, qint32 probe = 1);
    ReadList& special(AuditTime zaman, qint32 tip, qint32 probe = 1);

    std::vector<AuditRead> reads() const; // sorted by probe, time, record number

private:
    ReadList& add(qint32 probe, AuditTime zaman, qint32 sicil, qint32 tip, const QString& ad);
    std::vector<AuditRead> reads_;
};

// The name the reads carry for SICIL 11, 12, 13 and others ("P<sicil>"), and for guards.
QString pointName(qint32 sicil);
QString guardName(qint32 sicil);

// A whole audit over plain data, kept together so the references stay valid.
struct AuditRun {
    AuditRun(const TourPlan& tour, const ReadList& list, GuardReadFilter filter = {});
    TourPlan plan;
    AuditReadViews views;
    TourAudit audit;
};

// Compact texts of the results, so a table row states a whole outcome.
// A patrol: "<Isim>|<Aciklama>|<B or ->|<H or ->"; a read record:
// "<Cins> <Sicil> <Nokta>|<Hatalar with CR LF as ';'>|<Durum>|<Sure>|<R or U>".
std::string patrolText(const _BekciKayit& patrol);
std::vector<std::string> patrolTexts(const TourAudit& audit);
std::vector<std::string> readTexts(const _BekciKayit& patrol);
std::string timeText(AuditTime time); // "dd hh:nn:ss" of March 2025
