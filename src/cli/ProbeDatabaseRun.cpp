/*
 * Brings up a probe run in order: log folder, database, link. When the folder fails, database_
 * stays empty and data() must not be called.
 */
#include "ProbeDatabaseRun.h"

#include "CliContext.h"

ProbeDatabaseRun::ProbeDatabaseRun(CliContext& context)
    : context_(context), terminal_(context.assumeYes, context.json), prompt_(terminal_) {}

ProbeExchange* ProbeDatabaseRun::open(const QString& serialPort) {
    if (!openLogFolder(context_))
        return nullptr;
    database_.emplace(prompt_);
    opener_.emplace(serialPort, prompt_);
    return opener_->exchange();
}
