#pragma once

struct CliContext;

// vardelon-cli clear [--usb | --serial PORT] --yes [--json]
// Empties the probe's record memory (ProbeClearing): the unread records go into
// a backup file "S_..." of the log folder, none into the database. Refused
// without --yes, since nothing can bring the records back into the probe.
// Prints the count, the backup file and whether the probe was cleared. Exit 0
// when it was cleared or held nothing, 1 with the reason on stderr otherwise.
class ClearCommand {
public:
    static int run(CliContext& context);
};
