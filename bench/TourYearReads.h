#pragma once

// The year of one tour that the tour benchmarks share: one tour with 48 starts a
// day (every 30 minutes), 10 points per patrol, tolerances 00:10, longest patrol
// 00:25; five probes each walking every start (a guard read and the ten points
// two minutes apart, now and then an event code, a missed point or a metal
// contact): about a million reads in DE2025.
#include "BenchSupport.h"
#include "audit/TourAuditPeriod.h"

#include <QDate>

class TDMRpTur1;

// A home of its own whose databases hold that year, seeded on construction.
class TourYearReads : public BenchHome {
public:
    static constexpr qint32 tourNo = 1;
    static constexpr int probes = 5;
    static QDate firstDay() { return {2025, 1, 1}; }
    static QDate lastDay() { return {2025, 12, 31}; }

    // Opens the databases, defines the guards, points, event codes and the tour
    // and writes the year's reads, committed, saying so on standard output
    // first. The benchmark fails when a statement does.
    TourYearReads();
    // Opens the tour on `module` and reads the year's reads of every probe and
    // guard, as the tour reports do; the period to audit. The benchmark fails
    // when the tour or the reads are missing.
    static TourAuditPeriod openYear(TDMRpTur1& module);

    TFrZData data;
    double seedMs = 0;
};
