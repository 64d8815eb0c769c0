#pragma once

#include "CliCommand.h"

// vardelon-cli clear [--usb | --serial PORT] --yes [--json]
// Empties the probe's record memory (ProbeClearing): the unread records go into
// a backup file "S_..." of the log folder, none into the database. Refused
// without --yes, since nothing can bring the records back into the probe.
// Prints the count, the backup file and whether the probe was cleared. Exit 0
// when it was cleared or held nothing, 1 with the reason on stderr otherwise.
class ClearCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("clear"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    QString refusal(const ArgumentProblem& problem, const QStringList& arguments) const override;
    int run(CliContext& context, const VerbArguments& arguments) override;
};
