#pragma once

#include "DatabaseCommand.h"
#include "TomAction.h"
#include "VerbActions.h"

#include <memory>

// vardelon-cli tom list|add|set|delete|capture|find|touched|assign|clear-id|
//                  search|import ...
// The TOM definitions (TANIMLAR) without the definition window: the rows kept,
// the TOMs captured, found, listed, given and cleared over the probe, searched
// and imported, each by the same rules, with the same questions (answered by
// --yes) and the same operation-log entries as the windows. Messages go to
// stderr; stdout carries the result (one JSON object with --json). Exit 0, 1
// for a failure, a refusal or a question answered No, 2 for a command line
// that cannot be read.
class TomCommand : public DatabaseCommand {
public:
    TomCommand();
    ~TomCommand() override;

    QString name() const override { return QStringLiteral("tom"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    QList<QPair<QString, QString>> words() const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    bool prepare(CliContext& context) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    static const VerbActions<TomAction>& actions();

    std::unique_ptr<TomAction> action_;
};
