/*
 * Deletes the movement of a vehicle that has exactly the given time and prints it as it stood
 * before. The search and the question both come ahead of remove(), so an unknown time or a No
 * leaves the table as it was.
 */
#include "VehicleDeleteMovementAction.h"

#include "DefinitionRowsPrinter.h"
#include "VehicleMovementPrinter.h"
#include "core/AppError.h"
#include "core/TurkishFormat.h"
#include "definitions/VehicleMovementView.h"
#include "definitions/VehicleMovements.h"
#include "storage/TFrZData.h"

int VehicleDeleteMovementAction::run(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    VehicleMovements rules = movements(data);
    rules.requireVehicle(sicil_);
    // Read before the removal, while the row and its neighbours are still there: the printout
    // needs the row itself, and an arrival's distance depends on the departure before it.
    const QList<VehicleMovement> all = rules.read(sicil_);
    const QList<std::optional<qint64>> distances = VehicleMovementPrinter::distances(all);
    qsizetype found = -1;
    for (qsizetype i = 0; i < all.size() && found < 0; ++i)
        if (all.at(i).zaman == zaman_)
            found = i;
    if (found < 0)
        throw AppError(QStringLiteral("%1 numaralı aracın %2 zamanlı hareketi yok.")
                           .arg(qint64(sicil_))
                           .arg(TurkishFormat::dateTimeText(zaman_)));
    if (!VehicleMovementView::confirmDeletion(prompt))
        return 1;
    rules.remove(sicil_, zaman_);
    data.commitMain();
    DefinitionRowsPrinter::print(
        context,
        {{QStringLiteral("table"), rules.table()},
         {QStringLiteral("deleted"),
          VehicleMovementPrinter::json(all.at(found), distances.at(found))}},
        QStringLiteral("Silindi:\n") +
            VehicleMovementPrinter::table({all.at(found)}, {distances.at(found)}));
    return 0;
}
