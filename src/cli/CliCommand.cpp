/*
 * Carries a verb from its raw arguments to an exit code and composes its help from what the verb
 * declares. `execute` fixes the order: settings, parsing, then `run`, which sees only arguments
 * that were accepted.
 */
#include "CliCommand.h"

#include "HelpLayout.h"
#include "SharedFlags.h"
#include "core/AppError.h"

QString CliCommand::help() const {
    QString text = usageLine() + QStringLiteral("\n\n") + summary() + u'\n';
    if (!words().isEmpty())
        text += QStringLiteral("\nİşlemler:\n") + HelpLayout::entries(words());
    if (!options().isEmpty())
        text += QStringLiteral("\nSeçenekler:\n") + HelpLayout::options(options());
    return text + QStringLiteral("\nGenel seçenekler:\n") +
           HelpLayout::options(SharedFlags::options());
}

int CliCommand::execute(CliContext& context) {
    // An unreadable settings file ends with 1 before the arguments are looked at, even if these
    // are wrong too.
    if (!readSettings(context))
        return 1;
    VerbArguments arguments(options());
    std::optional<ArgumentProblem> problem = arguments.parse(context.arguments);
    // A verb that declares no words refuses the first one given, as in "clear abc"; a parsing
    // problem found earlier takes precedence.
    if (!problem && words().isEmpty() && !arguments.words().isEmpty())
        problem = ArgumentProblem{ArgumentProblem::Kind::UnexpectedWord, arguments.words().first()};
    if (problem) {
        context.err << refusal(*problem, context.arguments) << Qt::endl;
        return UsageExitCode;
    }
    try {
        return run(context, arguments);
    } catch (const AppError& error) {
        context.err << error.message() << Qt::endl;
        return 1;
    }
}

QString CliCommand::refusal(const ArgumentProblem& problem, const QStringList&) const {
    switch (problem.kind) {
    case ArgumentProblem::Kind::MissingValue:
        return QStringLiteral("%1 seçeneğinin değeri eksik.").arg(problem.argument);
    case ArgumentProblem::Kind::UnexpectedValue:
        // Only the part before "=" is named: "--usb=x" is reported as "--usb".
        return QStringLiteral("%1 seçeneği değer almaz.").arg(problem.argument.section(u'=', 0, 0));
    // An unexpected word also ends here and is reported as an unknown option.
    default:
        return QStringLiteral("Bilinmeyen seçenek: %1").arg(problem.argument);
    }
}

QString CliCommand::usageLine() const {
    return QStringLiteral("Kullanım: vardelon-cli ") + synopsis();
}

QString CliCommand::refusesAll(const QStringList& arguments) const {
    return QStringLiteral("%1 komutu bağımsız değişken almaz: %2")
        .arg(name(), arguments.join(u' '));
}
