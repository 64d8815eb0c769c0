#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What is wrong with a verb's command line as the parser read it.
struct ArgumentProblem {
    enum class Kind {
        UnknownOption,   // an option the verb does not declare
        MissingValue,    // the last word is an option that needs a value
        UnexpectedValue, // "--flag=value" for an option that takes none
        UnexpectedWord,  // a word that is no option, for a verb that takes none
    };
    Kind kind;
    QString argument; // as it was typed
};

// A verb's arguments read by QCommandLineParser against the options the verb
// declares. Options are long ("--tour 5" or "--tour=5"; a single dash reads as
// two). The options are given back in the order they were typed, so a later one
// overrides an earlier one and a bad value is found where it stands.
class VerbArguments {
public:
    struct Option {
        QString name;
        QString value; // empty for a flag
    };

    explicit VerbArguments(const QList<QCommandLineOption>& options);

    std::optional<ArgumentProblem> parse(const QStringList& arguments);

    QList<Option> options() const;
    // The words that are no option, in their order.
    QStringList words() const { return parser_.positionalArguments(); }

private:
    bool takesValue(const QString& name) const;
    // The word that named the option `name` on the command line.
    QString typed(const QString& name) const;
    std::optional<ArgumentProblem> failure() const;

    QCommandLineParser parser_;
    QList<QCommandLineOption> declared_;
    QStringList arguments_;
};
