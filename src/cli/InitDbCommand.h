#pragma once

#include "DatabaseCommand.h"

// `vardelon-cli init-db`: opens (and when missing creates) the main database
// and the current year's tables of the configured data folder.
class InitDbCommand : public DatabaseCommand {
public:
    QString name() const override { return QStringLiteral("init-db"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QString refusal(const ArgumentProblem& problem, const QStringList& arguments) const override;
    std::optional<int> take(CliContext&, const VerbArguments&) override { return std::nullopt; }
    TFrZData::MissingDatabase missingDatabase() const override {
        return TFrZData::MissingDatabase::Create;
    }
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;
};
