/*
 * Writes the defined TOMs into a probe and shows each definition as it is sent. FormShow decides
 * whether the continue button can be used at all. BtnDevamClick then runs TomListTeaching over the
 * link, which reports back through showDefinition. The outcome left in result_ decides whether the
 * window closes or stays open.
 */
#include "TFrOgret.h"

#include "core/TipNames.h"
#include "storage/TFrZData.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QStringList Lines = {
    QStringLiteral("Vardelon'e TOM Öğretme"),
    QStringLiteral("         Bu işlem 'TOM Tanımlama' menüsünde tanımlanmış olan TOM ları, "
                   "Vardelon'in hafızasına yükler. Tanımlı TOM yoksa devam edilemez."),
    QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına yerleştip 'Devam' a "
                   "tıklayınız."),
};

} // namespace

TFrOgret::TFrOgret(QWidget* parent) : ProbeOperationWindow(Lines, parent) {
    setObjectName(QStringLiteral("FrOgret"));
    setWindowTitle(QStringLiteral("Vardelon'e TOM Öğretme"));
    DBText1 = addLabelRow("DBText1");
    DBText2 = addLabelRow("DBText2");
}

void TFrOgret::FormShow() {
    ProbeOperationWindow::FormShow();
    runOperation([this] { devamButton()->setEnabled(TomListTeaching::anyTom(*FrZData)); });
}

void TFrOgret::showDefinition(const TaughtTom& tom) {
    // The list is being written from here on.
    setFixedHeight(WorkingHeight);
    DBText1->setText(tom.ad);
    DBText2->setText(TipName(tom.tip));
}

void TFrOgret::BtnDevamClick() {
    devamButton()->setEnabled(false);
    // Reset first, so that a run ending before teaching.run returns does not leave the previous
    // run's result to be judged below.
    result_ = TomListTeachingResult();
    runOperation([this] {
        withLink([this](ProbeExchange& link) {
            TomListTeaching teaching(*FrZData, prompt(),
                                     [this](const TaughtTom& tom) { showDefinition(tom); });
            result_ = teaching.run(link);
        });
    });
    if (result_.succeeded()) {
        accept();
        return;
    }
    // Without definitions another press would have nothing to send, so the button stays disabled;
    // after other failures it can be pressed again.
    devamButton()->setEnabled(result_.outcome != TomListTeachingOutcome::NoDefinitions);
}
