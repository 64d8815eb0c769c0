#pragma once

#include "DefinitionKey.h"
#include "TomAction.h"

// `tom clear-id TYPE NUMBER --yes`: the definition window's TOMID clearing
// ("ID Sil", TomIdSteps::clear) with its question, which --yes answers, and its
// operation-log entry (code 12), written also when the definition had no TOM.
class TomClearIdAction : public TomAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    bool writesLog() const override { return true; }
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    std::optional<DefinitionKey> key_;
};
