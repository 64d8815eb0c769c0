#pragma once

struct CliContext;

// vardelon-cli download [--usb | --serial PORT] [--keep | --clear] [--json]
// The patrol-record download (PatrolDownload) for scheduled runs: the probe's
// unread records into the current year's tables, their backup file into the log
// folder, and the probe cleared when the configuration's OtoSil asks for it
// (--keep and --clear decide instead). Prints the counts, the backup file and
// whether the probe was cleared. Exit 0 when the records were stored or there
// were none, 1 with the reason on stderr otherwise.
class DownloadCommand {
public:
    static int run(CliContext& context);
};
