#pragma once

#include "operations/TomListReadingFixture.h"

#include "reporting/ReportDocument.h"

#include <QStringList>

#include <memory>

// A TOM list of many entries with Turkish names, read from the simulated USB
// probe into LISTE and prepared as its report: the data of the checks that
// want a real report of several pages.
class TomListReportFixture : public TomListReadingFixture {
protected:
    static constexpr int Entries = 300;

    // The name of definition `i` (from 0): every Turkish letter, in both cases.
    static QString nameOf(int i);
    // Definition `i`'s TOM value; the probe's list holds them in reverse order.
    static quint32 tomOf(int i) { return 0xB0000000u + quint32(i); }
    // `Entries` definitions of the four kinds (SICIL i + 1), a probe whose list
    // holds their TOMs, the reading, and the report prepared from LISTE.
    // Sets `report` and `reading`; a failure ends the test.
    void readAndPrepare();

    TomListReadingResult reading;
    std::shared_ptr<const ReportDocument> report;
};
