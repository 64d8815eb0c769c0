#include "DefinitionFinder.h"

#include "TFrBul.h"

DefinitionFinder::DefinitionFinder(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DefinitionFinder"));
}

// The window has no parent widget (it outlives every window that asks for a
// search), so it is freed here.
DefinitionFinder::~DefinitionFinder() {
    delete FrBul_;
}

TFrBul* DefinitionFinder::FrBul() const {
    return FrBul_;
}

int DefinitionFinder::FindDefinition() {
    if (!FrBul_)
        FrBul_ = new TFrBul;
    const bool ok = FrBul_->exec() == QDialog::Accepted;
    const auto found = FrBul_->currentDefinition();
    if (found) {
        FoundSicil_ = found->sicil;
        FoundTip_ = found->tip;
    }
    if (!ok)
        return -1;
    // OK on an empty result chose nothing; the previous choice is not this one.
    return found ? FoundSicil_ : 0;
}
