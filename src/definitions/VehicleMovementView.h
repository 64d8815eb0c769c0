#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>

class Dataset;
class OperatorPrompt;
class QSqlRecord;
class VehicleList;

// The vehicle window's movements: the current year's AR table (tag 1, pointed
// at the table by AttachYearlyTables) as a detail of the vehicle list through
// SICIL, in ZAMAN order, with the calculated fields YonStr and FarkKm
// (VehicleMovementTexts). A row added takes its SICIL from the current vehicle.
//
// FarkKm needs the departure before each arrival in ZAMAN order, which a row
// alone does not tell: the KM1 of that departure is read for every movement of
// the vehicle whenever the rows are read anew, and an arrival's distance is its
// own KM1 (also while it is being typed) minus that reading.
//
// After the vehicle changes and after a movement is saved or deleted the caller
// runs renumber(): the directions are numbered again on the database
// (VehicleDirections, only changed rows written) and the rows read again, on
// the same movement as before.
class VehicleMovementView : public QObject {
    Q_OBJECT
public:
    static const QString YonStrField;
    static const QString FarkKmField;

    // Configures `movements` (closed) over `vehicles`; both outlive this.
    VehicleMovementView(Dataset& movements, const VehicleList& vehicles, QObject* parent = nullptr);

    // The current vehicle's directions numbered again and the rows read again;
    // the number of rows written. AppError from the server.
    int renumber();

    // "Bu kaydı silmek istediğinizden emin misiniz?" ("Kayıt Sil", Yes/No,
    // information icon); whether the operator said Yes.
    static bool confirmDeletion(OperatorPrompt& prompt);

private:
    QVariant distance(const QSqlRecord& row) const;
    void readDepartures() const;

    Dataset& movements_;
    const VehicleList& vehicles_;
    // The KM1 of the departure before each movement, by its ZAMAN.
    mutable QHash<QDateTime, QVariant> departures_;
    mutable bool stale_ = true;
};
