#pragma once

#include "DatabaseCommand.h"
#include "VehicleAction.h"
#include "VerbActions.h"

#include <memory>

// vardelon-cli vehicle movements|set-movement|delete-movement ...
// A vehicle's movements (the AR table of a year) without the vehicle window:
// listed with their directions and distances, completed or added, deleted, by
// the window's rules (VehicleMovements), the directions numbered again after
// every change. Messages go to stderr; stdout carries the result (one JSON
// object with --json). Exit 0, 1 for a failure, a refusal or a question
// answered No, 2 for a command line that cannot be read.
class VehicleCommand : public DatabaseCommand {
public:
    VehicleCommand();
    ~VehicleCommand() override;

    QString name() const override { return QStringLiteral("vehicle"); }
    QString summary() const override;

protected:
    QString synopsis() const override;
    QList<QCommandLineOption> options() const override;
    QList<QPair<QString, QString>> words() const override;
    std::optional<int> take(CliContext& context, const VerbArguments& arguments) override;
    int runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) override;

private:
    static const VerbActions<VehicleAction>& actions();

    std::unique_ptr<VehicleAction> action_;
};
