#pragma once

#include "DefinitionKey.h"
#include "TomProbeAction.h"

// `tom capture TYPE NUMBER [--usb | --serial PORT] --yes`: the definition
// window's "Tanıt" (TomIdSteps::capture) for the named definition: the TOM the
// probe touched last becomes its TOM unless another definition carries it.
// The two questions (touch the TOM, confirm its ID) are answered by --yes; the
// operation-log entry (code 9) is the window's.
class TomCaptureAction : public TomProbeAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    bool writesLog() const override { return true; }

protected:
    int runOver(CliContext& context, TFrZData& data, OperatorPrompt& prompt,
                ProbeExchange& link) override;

private:
    std::optional<DefinitionKey> key_;
};
