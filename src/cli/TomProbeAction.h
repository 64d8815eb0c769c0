#pragma once

#include "TomAction.h"

class ProbeExchange;

// A tom action that reads the probe: --usb (the default) or --serial PORT, the
// link opened for the action's run and closed after it.
class TomProbeAction : public TomAction {
public:
    QStringList optionNames() const override;
    int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) final;

protected:
    // Reads the link's options; the action's own words and options are its own.
    void takeLink(const VerbArguments& arguments);
    virtual int runOver(CliContext& context, TFrZData& data, OperatorPrompt& prompt,
                        ProbeExchange& link) = 0;

private:
    QString serialPort_; // empty: USB
};
