#include "TourFinder.h"

#include "TFrBulTur.h"

TourFinder::TourFinder(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("TourFinder"));
}

// The window has no parent widget (it outlives the tour window that asks for
// a search), so it is freed here.
TourFinder::~TourFinder() {
    delete FrBulTur_;
}

bool TourFinder::FindTour() {
    if (!FrBulTur_)
        FrBulTur_ = new TFrBulTur;
    const bool ok = FrBulTur_->exec() == QDialog::Accepted;
    if (const auto found = FrBulTur_->foundTurNo())
        FoundTurNo_ = *found;
    return ok;
}

TFrBulTur* TourFinder::FrBulTur() const {
    return FrBulTur_;
}
