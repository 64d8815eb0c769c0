#pragma once

#include "DatabaseCommand.h"

struct OperationLogRow;

// `vardelon-cli log show [--json]`: the operation log as the viewer lists it.
// Opens the databases, rebuilds LOG from the day files of the log folder on a
// fresh working copy, and prints one line per entry (date, operation, result,
// description, tab-separated), or with --json an array of objects with the
// texts and the stored fields. Day files that could not be read are named on
// stderr and make the exit code 1; the rows of the others are printed.
class LogCommand : public DatabaseCommand {
public:
    QString name() const override { return QStringLiteral("log"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QPair<QString, QString>> words() const override;
    QString refusal(const ArgumentProblem& problem, const QStringList& arguments) const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    bool prepare(CliContext& context) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    static QString line(const OperationLogRow& row);
    static void printJson(CliContext& context, const QList<OperationLogRow>& rows);
};
