#pragma once

#include "DatabaseCommand.h"

// `vardelon-cli query --from "dd.mm.yyyy[ hh:nn:ss]" --to "..." [--probe N] [--rows]`:
// prints the patrol-record query of a period over the year tables that exist, or
// with --rows its rows in the audit's order as a JSON array. Exit 2 for bad
// arguments, 1 when no year table of the period exists or the database fails.
class QueryCommand : public DatabaseCommand {
public:
    // What the command line asks for.
    struct QueryOptions {
        double dateFrom = 0;
        double dateTo = 0;
        qint32 probeNo = 0;
        bool rows = false;
    };

    QString name() const override { return QStringLiteral("query"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    QueryOptions options_;
};
