/*
 * Keeps the detail rows of a tour at the count stored in its master row. resize() adds or removes
 * one row at a time; each append raises the dataset's afterInsert signal, whose handler here fills
 * in the defaults before resize() posts the row. Inserts begun elsewhere on the same dataset pass
 * through the same handler.
 */
#include "CheckpointList.h"

#include "TourRules.h"
#include "core/AppError.h"
#include "storage/Dataset.h"

#include <QTime>

#include <algorithm>

namespace {

const QString NmaxField = QStringLiteral("NMAX");
const QString SiraField = QStringLiteral("SIRA");

} // namespace

CheckpointList::CheckpointList(Dataset& tours, Dataset& points) : tours_(tours), points_(points) {
    afterInsert_ = QObject::connect(&points_, &Dataset::afterInsert, &points_,
                                    [this] { TbNoktaAfterInsert(); });
}

CheckpointList::~CheckpointList() {
    // The connection hangs on the dataset, which outlives this object; left in place, its lambda
    // would call through a dangling pointer.
    QObject::disconnect(afterInsert_);
}

int CheckpointList::pointCount() const {
    return tours_.fieldValue(NmaxField).toInt();
}

void CheckpointList::resize() {
    const qint64 wanted = tours_.fieldValue(NmaxField).toLongLong();
    const QString problem = TourRules::pointCountProblem(wanted);
    if (!problem.isEmpty())
        throw AppError(problem);
    // Posting comes after the range check, so a refused count leaves the operator's edit open.
    if (tours_.isEditing())
        tours_.post();
    points_.last();
    while (points_.recordCount() != wanted) {
        if (points_.recordCount() > wanted) {
            // The last row is sought before each removal: with 5 rows and 3 wanted, the fifth
            // goes, then the fourth.
            points_.last();
            points_.remove();
        } else {
            // A view that follows the rows may already have saved the new row
            // by moving off it; only a cancelled insert adds no row.
            const int before = points_.recordCount();
            points_.append();
            if (points_.recordCount() == before)
                throw AppError(QStringLiteral("Kontrol noktası listesi büyütülemedi."));
            points_.post();
        }
    }
    points_.first();
}

int CheckpointList::nextPosition(const Dataset& points) {
    int largest = 0;
    const bool inserting = points.state() == Dataset::State::Insert;
    for (int row = 0; row < points.recordCount(); ++row) {
        // The row being inserted is already counted among the records but has no position of its
        // own yet. Saved positions 1 and 4 give 5.
        if (inserting && row == points.recNo())
            continue;
        largest = std::max(largest, points.value(row, SiraField).toInt());
    }
    return largest + 1;
}

void CheckpointList::TbNoktaAfterInsert() {
    // The new row is already in recordCount(), hence the minus one. With NMAX 3 and three saved
    // rows the count is 4, and 3 >= 3 cancels; with two saved rows 2 >= 3 fails and the row stays.
    if (points_.recordCount() - 1 >= pointCount()) {
        points_.cancel();
        return;
    }
    const QTime zero(0, 0);
    points_.setFieldValue(SiraField, nextPosition(points_));
    points_.setFieldValue(QStringLiteral("SURE1"), zero);
    points_.setFieldValue(QStringLiteral("SURE2"), zero);
    points_.setFieldValue(QStringLiteral("NOKTA"), 0);
    points_.setFieldValue(QStringLiteral("TURNO"), tours_.fieldValue(QStringLiteral("TURNO")));
}
