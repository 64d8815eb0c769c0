#include "VerbArguments.h"

#include <QHash>

namespace {

// "--name=value", "-name" and the like: the option's name without dashes and value.
QString optionName(const QString& argument) {
    qsizetype start = 0;
    while (start < argument.size() && start < 2 && argument[start] == u'-')
        ++start;
    return argument.mid(start).section(u'=', 0, 0);
}

bool isOption(const QString& argument) {
    return argument.size() > 1 && argument.startsWith(u'-') && argument != QLatin1String("--");
}

} // namespace

VerbArguments::VerbArguments(const QList<QCommandLineOption>& options) : declared_(options) {
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOptions(options);
}

std::optional<ArgumentProblem> VerbArguments::parse(const QStringList& arguments) {
    arguments_ = arguments;
    // The parser skips the first word, the program's name.
    if (parser_.parse(QStringList{QString()} + arguments))
        return std::nullopt;
    return failure();
}

// QCommandLineParser says what failed in English only; the kind of failure is
// found from what it read and the words themselves, in the order a reader of the
// command line meets them: an unknown option, a flag with a value, and last a
// missing value, which only the last word can lack.
std::optional<ArgumentProblem> VerbArguments::failure() const {
    using Kind = ArgumentProblem::Kind;
    const QStringList unknown = parser_.unknownOptionNames();
    if (!unknown.isEmpty())
        return ArgumentProblem{Kind::UnknownOption, typed(unknown.first())};
    for (const QString& argument : arguments_)
        if (isOption(argument) && argument.contains(u'=') && !takesValue(optionName(argument)))
            return ArgumentProblem{Kind::UnexpectedValue, argument};
    return ArgumentProblem{Kind::MissingValue, arguments_.value(arguments_.size() - 1)};
}

QList<VerbArguments::Option> VerbArguments::options() const {
    QList<Option> found;
    QHash<QString, qsizetype> seen;
    for (const QString& name : parser_.optionNames())
        found.append({name, parser_.values(name).value(seen[name]++)});
    return found;
}

bool VerbArguments::takesValue(const QString& name) const {
    for (const QCommandLineOption& option : declared_)
        if (option.names().contains(name))
            return !option.valueName().isEmpty();
    return false;
}

QString VerbArguments::typed(const QString& name) const {
    for (const QString& argument : arguments_)
        if (isOption(argument) && optionName(argument) == name)
            return argument;
    return QStringLiteral("--") + name;
}
