#pragma once

#include "DatabaseCommand.h"

// vardelon-cli download [--usb | --serial PORT] [--keep | --clear] [--json]
// The patrol-record download (PatrolDownload) for scheduled runs: the probe's
// unread records into the current year's tables, their backup file into the log
// folder, and the probe cleared when the configuration's OtoSil asks for it
// (--keep and --clear decide instead, the last of them given). Prints the
// counts, the backup file and whether the probe was cleared. Exit 0 when the
// records were stored or there were none, 1 with the reason on stderr otherwise.
class DownloadCommand : public DatabaseCommand {
public:
    QString name() const override { return QStringLiteral("download"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    QString refusal(const ArgumentProblem& problem, const QStringList& arguments) const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    bool prepare(CliContext& context) override;
    bool probeOperation() const override { return true; }
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    QString serialPort_;             // empty: USB
    std::optional<bool> clearAfter_; // unset: AppConfig.OtoSil decides
};
