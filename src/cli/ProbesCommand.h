#pragma once

#include "DatabaseCommand.h"

#include <QString>

#include <optional>

// vardelon-cli probes list | add N [--name AD] | set N --name AD | delete N --yes
// The probes' table VARDELON without the probes window: each change by the same
// rules (ProbeDefinitions) and committed at once. stdout carries the rows (one
// JSON object with --json); exit 0, 1 for a refused change (a number already
// defined, a number without a row, a name too long), 2 for a command line that
// cannot be read or a deletion without --yes.
class ProbesCommand : public DatabaseCommand {
public:
    QString name() const override { return QStringLiteral("probes"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    QList<QPair<QString, QString>> words() const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    enum class Action { List, Add, Set, Delete };
    // Reads the action's probe number from `values`, which must hold exactly it.
    std::optional<int> takeNumber(CliContext& context, const QStringList& values);
    std::optional<int> takeName(CliContext& context, const VerbArguments& arguments);

    Action action_ = Action::List;
    qint64 number_ = 0;
    std::optional<QString> name_;
};
