#pragma once

#include <QObject>
#include <QPointer>

class TFrBulTur;

// The tour search and what it found: the search window, made at the first
// search and kept with its last text for the rest of the run, and the TURNO of
// the row that was current when it last closed (FoundTurNo).
class TourFinder : public QObject {
    Q_OBJECT
public:
    explicit TourFinder(QObject* parent = nullptr);
    ~TourFinder() override;

    // Shows the search window modally; whether it was closed with OK.
    bool FindTour();
    // 0 until a search closes with a row; an empty result keeps it.
    int FoundTurNo() const { return FoundTurNo_; }

    // Null before the first search.
    TFrBulTur* FrBulTur() const;

private:
    QPointer<TFrBulTur> FrBulTur_;
    int FoundTurNo_ = 0;
};
