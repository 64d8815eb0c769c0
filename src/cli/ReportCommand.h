#pragma once

#include "DatabaseCommand.h"
#include "ReportOptions.h"
#include "reporting/ReportChoices.h"

#include <optional>

// `vardelon-cli report --kind guard|checkpoint|event|audited|errors|unchecked
// --from D --to D [--probe N] [--tour N] [--guards S,S | --points S,S |
// --selected] [--json] [--format NAME -o FILE]`: prepares one of the six reports
// of the report window from the same choices and prints its rows (one JSON
// object with --json, columns of text without), or writes it as "Kaydet" would
// and prints the names of the files written (with --json: the object, the
// files under "files"). Exit 2 for a command line that cannot be used; 1 for a
// probe or tour that is not defined, --selected without picks, a period without
// a year table, a file that could not be written or a database error.
class ReportCommand : public DatabaseCommand {
public:
    QString name() const override { return QStringLiteral("report"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    // The window's choices the options stand for, read on the database; nothing
    // after saying why.
    std::optional<ReportChoices> choicesOn(CliContext& context, TFrZData& data) const;

    ReportOptions options_;
};
