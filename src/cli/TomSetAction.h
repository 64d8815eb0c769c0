#pragma once

#include "DefinitionKey.h"
#include "DefinitionOptions.h"
#include "TomAction.h"

// `tom set TYPE NUMBER [--type N] [--number N] [--name TEXT] ...`: the values
// given replace those of the definition; --type and --number give it a new key.
// Its TOMID is only changed by the TOM actions.
class TomSetAction : public TomAction {
public:
    QStringList optionNames() const override { return DefinitionOptions::names(); }
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    std::optional<DefinitionKey> key_;
    DefinitionOptions given_;
};
