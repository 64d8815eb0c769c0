/*
 * Ties a movement dataset to the current vehicle and gives its rows a direction text and a
 * distance. Distances use a map of departure readings keyed by ZAMAN, filled on the first request
 * after stale_ is set, so the rows of a grid share one query. Opening the dataset, a change of all
 * its rows and renumber() set the flag.
 */
#include "VehicleMovementView.h"

#include "VehicleList.h"
#include "VehicleMovementTexts.h"
#include "VehicleMovements.h"
#include "core/OperatorPrompt.h"
#include "storage/Dataset.h"

#include <QSqlDatabase>
#include <QSqlRecord>

const QString VehicleMovementView::YonStrField = QStringLiteral("YonStr");
const QString VehicleMovementView::FarkKmField = QStringLiteral("FarkKm");

VehicleMovementView::VehicleMovementView(Dataset& movements, const VehicleList& vehicles,
                                         QObject* parent)
    : QObject(parent), movements_(movements), vehicles_(vehicles) {
    movements_.setTag(1);
    movements_.setConnectionName(vehicles_.dataset().connectionName());
    movements_.setMaster(&vehicles_.dataset(),
                         {{QStringLiteral("SICIL"), QStringLiteral("SICIL")}});
    movements_.setSort(QStringLiteral("ZAMAN"));
    movements_.addCalculatedField(YonStrField, [](const QSqlRecord& row) {
        return QVariant(VehicleMovementTexts::YonStr(row.value(QStringLiteral("YON"))));
    });
    movements_.addCalculatedField(FarkKmField,
                                  [this](const QSqlRecord& row) { return distance(row); });
    connect(&movements_, &Dataset::dataChanged, this, [this](int row) {
        // A negative row stands for all rows here; a change to one row keeps the map, so typing a
        // KM1 does not query again.
        if (row < 0)
            stale_ = true;
    });
    connect(&movements_, &Dataset::afterOpen, this, [this] { stale_ = true; });
}

int VehicleMovementView::renumber() {
    const std::optional<double> sicil = vehicles_.currentSicil();
    if (!sicil || !movements_.isOpen())
        return 0;
    // The false keeps Qt from opening the connection here; the rules run on the dataset's own
    // connection and so inside its transaction.
    VehicleMovements rules(QSqlDatabase::database(movements_.connectionName(), false),
                           movements_.tableName());
    const int written = rules.renumber(*sicil);
    // Follows the numbering, which changes YON in the database behind the dataset's back.
    movements_.refresh();
    stale_ = true;
    return written;
}

bool VehicleMovementView::confirmDeletion(OperatorPrompt& prompt) {
    return prompt.ask(QStringLiteral("Bu kaydı silmek istediğinizden emin misiniz?"),
                      QStringLiteral("Kayıt Sil"), PromptIcon::Information, PromptButtons::YesNo,
                      PromptAnswer::No) == PromptAnswer::Yes;
}

QVariant VehicleMovementView::distance(const QSqlRecord& row) const {
    if (stale_)
        readDepartures();
    // KM1 comes from the row passed in, the departure from the map; a ZAMAN not in it yields a
    // null reading and so no distance.
    const std::optional<qint64> km = VehicleMovementTexts::FarkKm(
        {row.value(QStringLiteral("YON")), row.value(QStringLiteral("KM1"))},
        departures_.value(row.value(QStringLiteral("ZAMAN")).toDateTime()));
    return km ? QVariant(*km) : QVariant();
}

void VehicleMovementView::readDepartures() const {
    departures_.clear();
    // Cleared before the early return, so having no vehicle also counts as read and is not looked
    // up again for each row.
    stale_ = false;
    const std::optional<double> sicil = vehicles_.currentSicil();
    if (!sicil || !movements_.isOpen())
        return;
    VehicleMovements rules(QSqlDatabase::database(movements_.connectionName(), false),
                           movements_.tableName());
    QList<VehicleMovementTexts::Reading> readings;
    const QList<QDateTime> times = rules.readings(*sicil, readings);
    const QList<QVariant> departures = VehicleMovementTexts::departureReadings(readings);
    departures_.reserve(times.size());
    for (qsizetype i = 0; i < times.size(); ++i)
        departures_.insert(times.at(i), departures.at(i));
}
