#pragma once

#include "CliContext.h"
#include "VerbArguments.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// The actions of a verb that takes its action as the first word (`tom list`,
// `vehicle movements`): their usage and text for the help, and the action a
// command line names, made only when the line names a known one and gives no
// option the action does not read.
template <class Action> class VerbActions {
public:
    struct Entry {
        QString usage; // the action's name and its words, as the help shows them
        QString text;  // what it does
        std::function<std::unique_ptr<Action>()> make;
    };
    using OptionNames = std::function<QStringList(const Action&)>;

    explicit VerbActions(QList<Entry> entries) : entries_(std::move(entries)) {}

    // The maker of an entry whose action is a `Made`.
    template <class Made> static std::unique_ptr<Action> make() { return std::make_unique<Made>(); }

    QList<QPair<QString, QString>> words() const {
        QList<QPair<QString, QString>> words;
        for (const Entry& entry : entries_)
            words.append({entry.usage, entry.text});
        return words;
    }

    // The action named by the first word of `arguments`; nullptr after saying
    // on stderr why not. `summary` begins with the actions' names ("a|b: ...").
    std::unique_ptr<Action> choose(CliContext& context, const QString& verb, const QString& summary,
                                   const VerbArguments& arguments,
                                   const OptionNames& optionNames) const {
        const QString name = arguments.words().value(0);
        std::unique_ptr<Action> action;
        for (const Entry& entry : entries_)
            if (entry.usage.section(u' ', 0, 0) == name)
                action = entry.make();
        if (!action) {
            context.err << "Bilinmeyen işlem: '" << name << "' (" << summary.section(u':', 0, 0)
                        << ")." << Qt::endl;
            return nullptr;
        }
        const QStringList read = optionNames(*action);
        for (const VerbArguments::Option& option : arguments.options()) {
            if (!read.contains(option.name)) {
                context.err << verb << ' ' << name << " bu seçeneği almaz: --" << option.name
                            << Qt::endl;
                return nullptr;
            }
        }
        return action;
    }

private:
    QList<Entry> entries_;
};
