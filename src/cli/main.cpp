// vardelon-cli: the program's operations without windows, for scheduled runs
// (cron), scripts and checks.
#include "CliContext.h"
#include "CommandSet.h"
#include "SharedFlags.h"
#include "core/TurkishFormat.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <memory>

namespace {

// What a command draws decides the application it needs. A report is laid out
// with the metrics of its fonts, which only a QGuiApplication gives: the report
// verb always lays one out, the others when asked for a file (--format). The
// compliance chart is drawn by Qt Charts on Widgets' graphics scene, which
// needs a QApplication. The commands that draw nothing start without either.
// The offscreen platform needs no display, so cron can write reports too.
enum class Drawing { Nothing, Report, Chart };

Drawing drawingOf(int argc, char* argv[]) {
    QByteArray verb;
    bool fileAsked = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--format" || argument.startsWith("--format=") || argument == "-format" ||
            argument.startsWith("-format="))
            fileAsked = true;
        // The shared flags take no value: the first other word is the verb.
        else if (verb.isEmpty() && !argument.startsWith('-'))
            verb = argument;
    }
    if (verb == "compliance")
        return fileAsked ? Drawing::Chart : Drawing::Nothing;
    return verb == "report" || fileAsked ? Drawing::Report : Drawing::Nothing;
}

QtMessageHandler qtMessages = nullptr;

// The platform asks for the user's runtime folder, which the environment of a
// cron job does not name, and Qt says on stderr where it looks instead: that
// notice alone is dropped, or it would reach the mail of every scheduled report.
void withoutRuntimeFolderNotice(QtMsgType type, const QMessageLogContext& context,
                                const QString& message) {
    if (!message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        qtMessages(type, context, message);
}

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char* argv[]) {
    const Drawing drawing = drawingOf(argc, argv);
    if (drawing == Drawing::Nothing)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(withoutRuntimeFolderNotice);
    if (drawing == Drawing::Chart)
        return std::make_unique<QApplication>(argc, argv);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    ApplyTurkishFormatSettings();
    QTextStream out(stdout);
    QTextStream err(stderr);

    const SharedFlags flags = SharedFlags::take(app->arguments().mid(1));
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
