#pragma once

#include <QDate>

class TFrZData;

// Two tours over the week of New Year 2026, 29.12.2025 to 04.01.2026, with
// reads in DE2025 and DE2026 and every kind of start and end on some day.
// Tour 1 "Gündüz" (08:00 and 14:00, points Kapı then Depo, 5 to 30 minutes) is
// walked by Ayşe (5) on probe 7; tour 2 "Gece" (20:00, point Çatı, up to an
// hour) by Mehmet (6) on probe 8; tour 3 "Serbest" has no start times. Nobody
// walks on the last day.
class ComplianceWeek {
public:
    static QDate firstDay() { return {2025, 12, 29}; }
    static QDate lastDay() { return {2026, 1, 4}; }

    // Writes the definitions, the tours and the week's reads into a database
    // whose DE2026 exists, making DE2025 for the old year's reads; commits.
    static void seed(TFrZData& data);
};
