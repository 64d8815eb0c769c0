#pragma once

#include "DefinitionKey.h"
#include "TomAction.h"

#include <QString>

// `tom assign TYPE NUMBER TOMID [--yes]`: the bulk wizard's ">>" for one TOM
// (BulkTomWizard::give), the TOMID as `tom touched` listed it: refused when a
// definition carries that TOM already; a TOMID the definition had before is
// overwritten only on Yes (--yes); logged with code 11.
class TomAssignAction : public TomAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    bool writesLog() const override { return true; }
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    std::optional<DefinitionKey> key_;
    QString tomId_;
};
