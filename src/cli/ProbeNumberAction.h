#pragma once

#include "CliContext.h"

#include <QJsonObject>
#include <QString>

class ProbeExchange;

// `vardelon-cli probe number` and `probe set-number N`: the probes window's
// "Oku" and "Öğret" through the same operations, with the same log entries
// (codes 8 and 7). The command line is the operator's Yes to the setting's
// question; the operations' messages go to stderr, stdout keeps the result.
class ProbeNumberAction {
public:
    ProbeNumberAction(CliContext& context, ProbeExchange& link);

    // The exit code; on 0 `fields` holds the result ("probeNumber").
    int read(QJsonObject& fields);
    // `text`: the number typed, 0 to 32767 (2 and nothing exchanged otherwise).
    int set(const QString& text, QJsonObject& fields);

private:
    CliContext& context_;
    ProbeExchange& link_;
};
