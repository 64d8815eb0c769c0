// vardelon-cli: the program's operations without windows, for scheduled runs
// (cron), scripts and checks.
#include "CliContext.h"
#include "CommandSet.h"
#include "SharedFlags.h"
#include "core/TurkishFormat.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ApplyTurkishFormatSettings();
    QTextStream out(stdout);
    QTextStream err(stderr);

    const SharedFlags flags = SharedFlags::take(app.arguments().mid(1));
    const CommandSet commands;
    CliCommand* command = flags.rest.isEmpty() ? nullptr : commands.find(flags.rest.first());
    if (flags.help) {
        // --help with a verb is the verb's help; alone, or with a word that
        // names no verb, the program's.
        if (command)
            out << command->help();
        else
            commands.printUsage(out);
        return 0;
    }
    if (flags.rest.isEmpty()) {
        commands.printUsage(err);
        return UsageExitCode;
    }
    if (!command) {
        err << "Bilinmeyen komut: " << flags.rest.first() << '\n';
        commands.printUsage(err);
        return UsageExitCode;
    }
    CliContext context{flags.rest.mid(1), flags.json, flags.assumeYes, out, err};
    return command->execute(context);
}
