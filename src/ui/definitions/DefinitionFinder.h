#pragma once

#include <QObject>
#include <QPointer>

class TFrBul;

// FindDefinition and what it found: the search window, made at the first
// search and kept for the rest of the run, and the SICIL and TIP of the row
// that was current when it last closed. The workspace owns the one finder of
// the program, so the TOM and vehicle windows search the same way and find the
// window as they left it.
class DefinitionFinder : public QObject {
    Q_OBJECT
public:
    explicit DefinitionFinder(QObject* parent = nullptr);
    ~DefinitionFinder() override;

    // Shows the search window modally. FoundSicil when it was closed with OK on
    // a row, 0 when closed with OK on an empty result, -1 when cancelled.
    // Callers ignore results below 1 and otherwise move to the definition whose
    // SICIL and TIP are FoundSicil and FoundTip.
    int FindDefinition();
    // Both 0 until a search closes with a row; an empty result keeps them.
    int FoundSicil() const { return FoundSicil_; }
    int FoundTip() const { return FoundTip_; }

    // Null before the first search.
    TFrBul* FrBul() const;

private:
    QPointer<TFrBul> FrBul_;
    int FoundSicil_ = 0;
    int FoundTip_ = 0;
};
