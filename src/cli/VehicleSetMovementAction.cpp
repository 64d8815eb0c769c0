/*
 * Writes a driver, route or Km. to the movement at a given time. takeOption() gathers the values
 * in change_ while the command line is read, and run() hands them to VehicleMovements::set,
 * commits, and reads the vehicle's movements again to print the one at zaman_.
 */
#include "VehicleSetMovementAction.h"

#include "DefinitionRowsPrinter.h"
#include "IntegerArgument.h"
#include "VehicleMovementPrinter.h"
#include "storage/TFrZData.h"

namespace {

// Driver and route numbers are SMALLINT columns.
constexpr qint64 LargestNumber = 32767;

std::optional<qint64> readInRange(CliContext& context, const QString& label, const QString& text,
                                  qint64 largest) {
    const std::optional<qint64> number = IntegerArgument::read(context, label, text);
    // Both limits are allowed: with a largest of 32767, the numbers 0 and 32767 pass while -1 and
    // 32768 are refused. Callers see an empty result for a refused number just as for unreadable
    // text.
    if (number && (*number < 0 || *number > largest)) {
        context.err << label << " 0 ile " << largest << " arasında olmalı: " << text << Qt::endl;
        return std::nullopt;
    }
    return number;
}

} // namespace

QStringList VehicleSetMovementAction::optionNames() const {
    return {QStringLiteral("driver"), QStringLiteral("route"), QStringLiteral("km")};
}

std::optional<int> VehicleSetMovementAction::takeOption(CliContext& context,
                                                        const VerbArguments::Option& option) {
    if (option.name == QLatin1String("km")) {
        // The field itself carries the outcome: a refused value leaves it empty, and the next
        // statement turns that into the exit code.
        change_.km =
            readInRange(context, QStringLiteral("Km."), option.value, VehicleMovements::LargestKm);
        return change_.km ? std::nullopt : std::optional<int>(UsageExitCode);
    }
    // With km handled above, the only other names in optionNames() are driver and route, so what
    // is not driver is taken as route.
    const bool driver = option.name == QLatin1String("driver");
    const std::optional<qint64> number =
        readInRange(context, driver ? QStringLiteral("Şoför No") : QStringLiteral("Güzergah No"),
                    option.value, LargestNumber);
    if (!number)
        return UsageExitCode;
    (driver ? change_.driver : change_.route) = int(*number);
    return std::nullopt;
}

int VehicleSetMovementAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    VehicleMovements rules = movements(data);
    const VehicleMovements::Outcome outcome = rules.set(sicil_, zaman_, change_);
    data.commitMain();
    // The whole list is read again because the change can add a row and renumber directions, and a
    // distance cannot be worked out from one row alone.
    const QList<VehicleMovement> all = rules.read(sicil_);
    const QList<std::optional<qint64>> distances = VehicleMovementPrinter::distances(all);
    const bool created = outcome == VehicleMovements::Outcome::Created;
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all.at(i).zaman != zaman_)
            continue;
        DefinitionRowsPrinter::print(
            context,
            {{QStringLiteral("created"), created},
             {QStringLiteral("table"), rules.table()},
             {QStringLiteral("movement"),
              VehicleMovementPrinter::json(all.at(i), distances.at(i))}},
            (created ? QStringLiteral("Eklendi:\n") : QStringLiteral("Değiştirildi:\n")) +
                VehicleMovementPrinter::table({all.at(i)}, {distances.at(i)}));
    }
    return 0;
}
