#include "TFrSil.h"

#include <QPushButton>

namespace {

const QStringList Lines = {
    QStringLiteral("Vardelon'deki Devriye Kayıtları"),
    QStringLiteral("         Bu işlem Vardelon'deki devriye kayıtlarını tamamen silmenizi sağlar."),
    QStringLiteral("         Kayıtları aktardığınızdan emin olmadan bu işlemi yapmayınız. Silme "
                   "işleminin geri dönüşümü yoktur. Ancak sildiğiniz tarih not ediilir."),
    QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına yerleştip 'Devam' a "
                   "tıklayınız."),
};

// The window closes once the probe answered with its records (or had none); it
// stays open when the probe could not be reached, so "Devam" can be tried again.
bool closesAfter(ProbeClearingOutcome outcome) {
    switch (outcome) {
    case ProbeClearingOutcome::NoRecords:
    case ProbeClearingOutcome::ReadFailed:
    case ProbeClearingOutcome::Cleared:
    case ProbeClearingOutcome::MarkingFailed:
        return true;
    default:
        return false;
    }
}

} // namespace

TFrSil::TFrSil(QWidget* parent) : ProbeOperationWindow(Lines, parent) {
    setObjectName(QStringLiteral("FrSil"));
}

void TFrSil::BtnDevamClick() {
    devamButton()->setEnabled(false);
    result_ = ProbeClearingResult();
    bool close = false;
    runOperation([this, &close] {
        withLink([this, &close](ProbeExchange& link) {
            result_ = ProbeClearing(prompt()).run(link);
            close = closesAfter(result_.outcome);
        });
    });
    if (close) {
        accept();
        return;
    }
    devamButton()->setEnabled(true);
}
