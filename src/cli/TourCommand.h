#pragma once

#include "DatabaseCommand.h"
#include "TourAction.h"
#include "VerbActions.h"

#include <memory>

// vardelon-cli tour list|show|save|delete ...
// The tour definitions (TUR, TUR1, TUR2) without the tour window, by the same
// rules and with the same question (answered by --yes). Messages go to stderr;
// stdout carries the result (one JSON object with --json). Exit 0, 1 for a
// failure, a refused tour or a question answered No, 2 for a command line or a
// file that cannot be read.
class TourCommand : public DatabaseCommand {
public:
    TourCommand();
    ~TourCommand() override;

    QString name() const override { return QStringLiteral("tour"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QPair<QString, QString>> words() const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    static const VerbActions<TourAction>& actions();

    std::unique_ptr<TourAction> action_;
};
