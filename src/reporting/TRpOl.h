#pragma once

#include "ReadReportLayout.h"
#include "storage/RecordQueryReader.h"

#include <QList>

class GuardWalk;

// "Olay Raporu": each checkpoint read directly followed by an event on its probe,
// with the guard who carried the probe and a rule under it, then the events with
// their time, the time since the read before them and their name in red. A period
// without an event prints the message "Bu Tarih Aralığında Herhangi Bir Olay
// Olmamıştır." in a taller page header instead.
class TRpOl : public ReadReportLayout {
public:
    static constexpr int MessageHeaderHeight = 1020;

    TRpOl(const ReadReportHeader& header, std::vector<ListedRow> rows);

    static QString noEventText();
    // The printed rows of the checkpoint and event reads `reads` (in probe and
    // time order); the reads around them are in `around`.
    static std::vector<ListedRow> rowsOf(const QList<PatrolRead>& reads, const GuardWalk& around);
};
