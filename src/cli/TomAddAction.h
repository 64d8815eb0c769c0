#pragma once

#include "DefinitionOptions.h"
#include "TomAction.h"

// `tom add [--type N] [--number N] [--name TEXT] ...`: a new definition that
// starts as a new row of the definition window starts (NewDefinitionDefaults,
// nothing saved before in this run) and takes the values given. A kind given
// without a name names it as the window names a new row of that kind: the
// kind's name, a blank and the number.
class TomAddAction : public TomAction {
public:
    QStringList optionNames() const override { return DefinitionOptions::names(); }
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    DefinitionOptions given_;
};
