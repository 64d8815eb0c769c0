#pragma once

#include "TomProbeAction.h"

// `tom touched [--usb | --serial PORT] [--clear]`: the probe's touched-TOM
// buffer as the bulk wizard lists it (BulkTomWizard's reading), numbered from 1
// in touching order; --clear empties the buffer first, as the wizard's
// preparation does, so that the TOMs touched next are listed alone.
class TomTouchedAction : public TomProbeAction {
public:
    QStringList optionNames() const override;
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments) override;

protected:
    int runOver(CliContext& context, TFrZData& data, OperatorPrompt& prompt,
                ProbeExchange& link) override;

private:
    bool clearFirst_ = false;
};
