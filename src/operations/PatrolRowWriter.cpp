#include "PatrolRowWriter.h"

#include "storage/SqlNames.h"

namespace {

const QString failure = QStringLiteral("Kayıtlar yazılamadı: ");

QString insertText(const QString& table, const QString& columns, const QString& values) {
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(SqlNames::tableIdentifier(table), columns, values);
}

} // namespace

PatrolRowWriter::PatrolRowWriter(BulkTransaction& transaction, const QString& deTable,
                                 const QString& arTable, int probeNumber)
    : patrol_(transaction,
              insertText(deTable, QStringLiteral("KALEMNO, ZAMAN, TIP, SICIL"),
                         QStringLiteral("?, ?, ?, ?")),
              failure),
      vehicle_(
          transaction,
          insertText(arTable, QStringLiteral("SICIL, ZAMAN, KALEMNO"), QStringLiteral("?, ?, ?")),
          failure) {
    patrol_.parameters().setInt32(0, probeNumber);
    vehicle_.parameters().setInt32(2, probeNumber);
}

bool PatrolRowWriter::insertPatrol(qint64 zaman, std::optional<int> tip,
                                   std::optional<double> sicil) {
    BulkParameters& parameters = patrol_.parameters();
    parameters.setMsecs(1, zaman);
    tip ? parameters.setInt32(2, *tip) : parameters.setNull(2);
    sicil ? parameters.setDouble(3, *sicil) : parameters.setNull(3);
    return run(patrol_);
}

bool PatrolRowWriter::insertVehicle(double sicil, qint64 zaman) {
    vehicle_.parameters().setDouble(0, sicil);
    vehicle_.parameters().setMsecs(1, zaman);
    return run(vehicle_);
}

// Firebird undoes a failed statement alone, so the transaction goes on after a
// refused row. Any other error is no verdict on the row: the rows after it
// would fail the same way, or be kept while this one is lost.
bool PatrolRowWriter::run(BulkInserter& statement) {
    if (!statement.executeUnlessRefused())
        return false;
    ++written_;
    return true;
}
