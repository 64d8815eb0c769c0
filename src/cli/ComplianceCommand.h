#pragma once

#include "ChartFileRequest.h"
#include "DatabaseCommand.h"
#include "audit/GuardReadFilter.h"
#include "reporting/ComplianceSummary.h"

#include <QDate>

#include <optional>
#include <vector>

// `vardelon-cli compliance --from dd.mm.yyyy --to dd.mm.yyyy [--tour N,N |
// --all-tours] [--probe N] [--json] [--format png|svg|pdf -o FILE]`: audits each
// chosen tour one day at a time as `audit` does and prints the figures per day
// and tour, the checkpoints left unchecked or read out of order, the guards'
// patrols and the totals; a table for a person, or with --json one object (see
// CompliancePrinter). With --format it draws the window's chart into FILE and
// names the file instead of the tables (--json adds it as "files").
// Exit 2 for options it does not understand or values missing (--format without
// -o, an unknown format); 1 for a bad date, a file that cannot be written,
// a tour that does not exist, a period without a year table or a database error.
class ComplianceCommand : public DatabaseCommand {
public:
    // What the command line asks for.
    struct ComplianceOptions {
        std::vector<qint32> tours;
        bool allTours = false;
        std::optional<QDate> firstDay;
        std::optional<QDate> lastDay;
        GuardReadFilter probes;
        ChartFileRequest chart;
    };

    QString name() const override { return QStringLiteral("compliance"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    int print(CliContext& context, const ComplianceSummary& summary) const;

    ComplianceOptions options_;
};
