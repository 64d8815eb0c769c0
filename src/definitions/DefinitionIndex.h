#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <optional>

class BulkTransaction;

// A definition as a patrol record needs it: its kind and registry number.
struct TomDefinition {
    static constexpr int VehicleTip = 4;

    int tip = 0;
    double sicil = 0;
    QString ad; // the name, as the download window shows the definition it matched

    bool isVehicle() const { return tip == VehicleTip; }
};

// The definitions of TANIMLAR by TOMID, read once for a whole download. TOMIDs
// are compared without regard to letter case; when several definitions carry
// the same TOMID, the first in TOMID order wins (then by TIP and SICIL, so the
// choice does not depend on how the server happens to return equal keys).
class DefinitionIndex {
public:
    // AppError with the server's message when TANIMLAR cannot be read.
    static DefinitionIndex load(const QSqlDatabase& database);
    // The same, read through the bulk path in `transaction`: a step that writes
    // there sees the definitions of its own snapshot.
    static DefinitionIndex load(BulkTransaction& transaction);
    // Whether TANIMLAR holds any row: without definitions nothing can be matched.
    static bool anyDefinition(const QSqlDatabase& database);
    // The definition first in TOMID order (the download window shows it before a
    // run); nothing when TANIMLAR is empty. AppError when it cannot be read.
    static std::optional<TomDefinition> firstDefinition(const QSqlDatabase& database);

    // Null when no definition carries `tomId`.
    const TomDefinition* find(const QString& tomId) const;

private:
    // Keeps the definition unless an earlier one carries the same TOMID.
    void add(const QString& tomId, const TomDefinition& definition);

    QHash<QString, TomDefinition> byTomId_;
};
