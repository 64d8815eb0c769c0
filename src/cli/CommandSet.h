#pragma once

#include "CliCommand.h"

#include <QTextStream>

#include <memory>
#include <vector>

// The verbs of vardelon-cli, in the order the usage lists them.
class CommandSet {
public:
    CommandSet();

    // Null when no verb has that name.
    CliCommand* find(const QString& name) const;
    // `vardelon-cli --help`: the verbs with their summaries and the shared flags.
    void printUsage(QTextStream& out) const;

private:
    std::vector<std::unique_ptr<CliCommand>> commands_;
};
