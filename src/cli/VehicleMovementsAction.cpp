/*
 * Lists one vehicle's movements in the chosen year: it gets the plate, reads the rows, derives the
 * distances from the complete list and prints everything in one call.
 */
#include "VehicleMovementsAction.h"

#include "DefinitionRowsPrinter.h"
#include "VehicleMovementPrinter.h"
#include "definitions/VehicleMovements.h"

int VehicleMovementsAction::run(CliContext& context, TFrZData& data, OperatorPrompt&) {
    const VehicleMovements rules = movements(data);
    const QString plate = rules.requireVehicle(sicil_);
    // From here on the local list hides the inherited movements() function, so the call that opens
    // the year has to stand above this line.
    const QList<VehicleMovement> movements = rules.read(sicil_);
    const QList<std::optional<qint64>> distances = VehicleMovementPrinter::distances(movements);
    DefinitionRowsPrinter::print(
        context,
        {{QStringLiteral("SICIL"), qint64(sicil_)},
         {QStringLiteral("AD"), plate},
         {QStringLiteral("table"), rules.table()},
         {QStringLiteral("movements"), VehicleMovementPrinter::json(movements, distances)},
         {QStringLiteral("count"), int(movements.size())}},
        QStringLiteral("Araç No: %1  Plaka: %2  (%3)\n")
                .arg(qint64(sicil_))
                .arg(plate, rules.table()) +
            VehicleMovementPrinter::table(movements, distances) +
            QStringLiteral("\nHareket Sayısı: %1\n").arg(movements.size()));
    return 0;
}
