#pragma once

#include "TomProbeAction.h"

// `tom find [--usb | --serial PORT]`: the definition window's "Bul"
// (TomIdSteps::find): which definition carries the TOM the probe touched last,
// with its operation-log entry (code 10). The command is the request, so the
// window's two questions are answered by it. A TOM nobody carries is an
// answer too (exit 0, the definition null), logged as the window logs it.
class TomFindAction : public TomProbeAction {
public:
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;
    bool writesLog() const override { return true; }
    bool answersItsQuestions() const override { return true; }

protected:
    int runOver(CliContext& context, TFrZData& data, OperatorPrompt& prompt,
                ProbeExchange& link) override;
};
