#pragma once

#include "DefinitionKey.h"
#include "TomAction.h"

// `tom delete TYPE NUMBER --yes`: the definition deleted after the definition
// window's confirmation, which --yes answers; without it the answer is No and
// nothing is deleted.
class TomDeleteAction : public TomAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    std::optional<DefinitionKey> key_;
};
