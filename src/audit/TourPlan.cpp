/*
 * Answers questions about a loaded plan by scanning its own rows; the pointers handed out point
 * into `points` and hold only as long as that vector is left unchanged.
 */
#include "TourPlan.h"

bool TourPlan::isOrdered() const {
    if (SIRALI.isEmpty())
        return false;
    const QChar first = SIRALI.front();
    return first == u'T' || first == u't' || first == u'Y' || first == u'y';
}

const TourPoint* TourPlan::pointNumbered(qint32 nokta) const {
    for (const TourPoint& point : points)
        if (point.NOKTA == nokta)
            return &point;
    return nullptr;
}

std::vector<const TourPoint*> TourPlan::realPoints() const {
    std::vector<const TourPoint*> result;
    for (const TourPoint& point : points)
        if (point.NOKTA > 0)
            result.push_back(&point);
    return result;
}
