/*
 * Reads the TOM list from a probe and turns it into a report. BtnDevamClick drives one run: the
 * reading fills result_, and a succeeded reading leads on to prepareReport. The finished report
 * goes to the showReport_ callback before the dialog accepts. When no report came out, the button
 * is enabled again for another run.
 */
#include "TFrListe.h"

#include "core/OperatorPrompt.h"
#include "reporting/PreparationObserver.h"
#include "reporting/ReportDocument.h"
#include "reporting/TFrListeRp.h"
#include "storage/TFrZData.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

const QStringList Lines = {
    QStringLiteral("Vardelon'deki TOM Listesi"),
    QStringLiteral("         Bu işlem, Vardelon'in hafızasındaki TOM'ları listeler."),
    QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına yerleştip 'Devam' a "
                   "tıklayınız."),
};

} // namespace

// The progress bar while the report is prepared: the pages done out of the
// pages the list's rows will take.
class TFrListe::PagesProgress : public PreparationObserver {
public:
    PagesProgress(QProgressBar& bar, int rows) : bar_(bar), pages_(TFrListeRp::pagesFor(rows)) {}

    void pagePrepared(int pageCount) override {
        // Integer percentage: with 4 pages expected, the third gives 75. A fifth would give 125
        // and is held at 100.
        bar_.setValue(qMin(100, pageCount * 100 / pages_));
        // Lets the bar repaint while the preparation keeps the thread busy; user input is left out
        // so that no click is handled in the middle of it.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressBar& bar_;
    int pages_;
};

TFrListe::TFrListe(ShowReport showReport, QWidget* parent)
    : ProbeOperationWindow(Lines, parent), Timer1(new QTimer(this)),
      showReport_(std::move(showReport)) {
    setObjectName(QStringLiteral("FrListe"));
    setWindowTitle(QStringLiteral("Vardelon'den TOM Listesi Alma"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TFrListe::Timer1Timer);
}

TFrListe::~TFrListe() = default;

void TFrListe::Timer1Timer() {
    // Ends the repetition at the first tick, 300 ms after the start.
    Timer1->stop();
}

void TFrListe::BtnDevamClick() {
    devamButton()->setEnabled(false);
    result_ = TomListReadingResult();
    std::shared_ptr<const ReportDocument> report;
    runOperation([this, &report] {
        withLink([this](ProbeExchange& link) {
            Timer1->start();
            result_ = TomListReading(*FrZData, prompt()).run(link);
        });
        // Follows the withLink call, so the report is prepared after the exchange with the probe.
        // Otherwise `report` stays null, which the code below takes as a run without a result.
        if (result_.succeeded())
            report = prepareReport();
    });
    if (report) {
        if (showReport_)
            showReport_(std::move(report));
        accept();
        return;
    }
    devamButton()->setEnabled(true);
}

std::shared_ptr<const ReportDocument> TFrListe::prepareReport() {
    // An empty list showed no progress while it was read.
    setFixedHeight(WorkingHeight);
    progressLabel()->setText(QStringLiteral("Rapor Hazırlanıyor..."));
    progressBar()->setValue(0);
    prompt().setBusy(true);
    PagesProgress progress(*progressBar(), int(result_.rows.size()));
    std::shared_ptr<const ReportDocument> report;
    try {
        report = TFrListeRp::prepare(FrZData->ZCon(), &progress);
    } catch (...) {
        // The busy state must be taken back on this way out too, before the error goes on to the
        // caller.
        prompt().setBusy(false);
        throw;
    }
    prompt().setBusy(false);
    return report;
}
