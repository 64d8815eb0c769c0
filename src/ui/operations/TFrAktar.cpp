/*
 * Connects the download to the window. FormShow checks whether a download can start, sets the
 * button accordingly and shows the first definition. BtnDevamClick then runs the download on the
 * probe link, while a callback puts each matched definition into the two labels. The outcome is
 * kept in result_ and decides whether the window closes or offers another try.
 */
#include "TFrAktar.h"

#include "core/AppConfig.h"
#include "core/TipNames.h"
#include "definitions/DefinitionIndex.h"
#include "storage/TFrZData.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QStringList Lines = {
    QStringLiteral("Vardelon'deki Devriye Kayıtları"),
    QStringLiteral("         Bu işlem Vardelon'deki devriye kayıtlarını bilgisayara aktarmanızı "
                   "sağlar."),
    QStringLiteral("         Devriye raporları hergün alınıyorsa rapordan önce bu işlemin "
                   "yapılması zorunludur."),
    QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına yerleştip 'Devam' a "
                   "tıklayınız."),
};

// Where the window closes: once records were read, or none was there. It stays
// open when the probe could not be reached, its clock not set, nothing could be
// matched or the database failed while storing, so "Devam" can be tried again.
bool closesAfter(PatrolDownloadOutcome outcome) {
    switch (outcome) {
    case PatrolDownloadOutcome::NoRecords:
    case PatrolDownloadOutcome::ReadFailed:
    case PatrolDownloadOutcome::Stored:
    case PatrolDownloadOutcome::StoredAndCleared:
    case PatrolDownloadOutcome::ClearingFailed:
        return true;
    default:
        return false;
    }
}

} // namespace

TFrAktar::TFrAktar(QWidget* parent) : ProbeOperationWindow(Lines, parent) {
    setObjectName(QStringLiteral("FrAktar"));
    DBText1 = addLabelRow("DBText1");
    DBText2 = addLabelRow("DBText2");
}

void TFrAktar::FormShow() {
    ProbeOperationWindow::FormShow();
    // Run as an operation so that a database error while opening is shown in the error box.
    runOperation([this] {
        const bool definitions = PatrolDownload(*FrZData, prompt()).canStart();
        devamButton()->setEnabled(definitions);
        if (!definitions)
            return;
        if (const std::optional<TomDefinition> first =
                DefinitionIndex::firstDefinition(FrZData->ZCon()))
            showDefinition(first->ad, first->tip);
    });
}

void TFrAktar::showDefinition(const QString& name, int tip) {
    DBText1->setText(name);
    DBText2->setText(TipName(tip));
}

void TFrAktar::BtnDevamClick() {
    devamButton()->setEnabled(false);
    // Reset so that a run failing before the download returns is not judged by the outcome of the
    // run before.
    result_ = PatrolDownloadResult();
    bool close = false;
    runOperation([this, &close] {
        withLink([this, &close](ProbeExchange& link) {
            PatrolDownload download(*FrZData, prompt(), [this](const TomDefinition& definition) {
                showDefinition(definition.ad, definition.tip);
            });
            // An OtoSil of 0 passes false; 1 or more passes true.
            result_ = download.run(link, AppConfig.OtoSil >= 1);
            close = closesAfter(result_.outcome);
        });
    });
    // accept() has to wait until runOperation() has returned, because done() ignores it while the
    // operation runs. After Stored the window closes here; after NoDefinitions it stays open and
    // the button below remains disabled.
    if (close) {
        accept();
        return;
    }
    devamButton()->setEnabled(result_.outcome != PatrolDownloadOutcome::NoDefinitions);
}
