#pragma once

#include "ReportFileRequest.h"
#include "VerbArguments.h"
#include "reporting/ReportKind.h"

#include <QDateTime>
#include <QList>

#include <optional>

struct CliContext;

// How the subjects of a report are chosen: every one, the numbers typed
// (--guards, --points) or the picks stored in SEC (--selected).
enum class ReportSelection { Every, Listed, Stored };

// The `report` verb's command line, read and checked before any database is
// opened: every value here is one the report window could have been given.
struct ReportOptions {
    ReportKind kind = ReportKind::Guard;
    // The tour reports take days: their times are midnight.
    QDateTime from;
    QDateTime to;
    int probe = 0; // 0: every probe
    int tour = 0;  // the tour reports' tour, from 1; 0 for the others
    ReportSelection selection = ReportSelection::Every;
    QList<int> listed; // the numbers of --guards or --points
    ReportFileRequest file;

    // The options of `arguments`; nothing after saying on stderr why they
    // cannot be used.
    static std::optional<ReportOptions> read(CliContext& context, const VerbArguments& arguments);
};
