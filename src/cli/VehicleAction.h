#pragma once

#include "CliContext.h"
#include "VerbArguments.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class OperatorPrompt;
class TFrZData;
class VehicleMovements;

// One action of `vardelon-cli vehicle`: a vehicle given by its number (SICIL
// of TIP 4), for some actions a movement's time, and the year whose movements
// it works on (--year, else the current year's table). The words and options are
// read before the databases open, so a bad command line touches no file.
class VehicleAction {
public:
    virtual ~VehicleAction() = default;

    // The verb's options this action reads besides --year.
    virtual QStringList optionNames() const { return {}; }
    std::optional<int> take(CliContext& context, const QStringList& values,
                            const VerbArguments& arguments);
    virtual int run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) = 0;

protected:
    // Whether the action names a movement by its time after the number.
    virtual bool takesTime() const { return false; }
    // An option of optionNames(); an exit code (after saying why) refuses it.
    virtual std::optional<int> takeOption(CliContext&, const VerbArguments::Option&) {
        return std::nullopt;
    }
    // The movements of the chosen year; AppError when that year has no table.
    VehicleMovements movements(TFrZData& data) const;

    double sicil_ = 0;
    QDateTime zaman_;

private:
    std::optional<int> takeWords(CliContext& context, const QStringList& values);

    std::optional<int> year_;
};
