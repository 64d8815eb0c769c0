#pragma once

#include "CliCommand.h"

// `vardelon-cli config`: the six settings as the program reads them.
class ConfigCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("config"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QString refusal(const ArgumentProblem& problem, const QStringList& arguments) const override;
    int run(CliContext& context, const VerbArguments& arguments) override;
};
