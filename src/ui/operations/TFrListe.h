#pragma once

#include "ProbeOperationWindow.h"
#include "operations/TomListReading.h"

#include <functional>
#include <memory>

class QTimer;
class ReportDocument;

// "Vardelon'den TOM Listesi Alma": reads the TOM list the serial probe in its
// cradle holds (TomListReading), then prepares the list's report (TFrListeRp)
// with the progress bar following the pages and hands it to be shown; the
// window then closes. After a failed reading it stays open, so that "Devam" can
// be tried again.
class TFrListe : public ProbeOperationWindow {
    Q_OBJECT
public:
    // Shows a prepared report; the window keeps no reference to it.
    using ShowReport = std::function<void(std::shared_ptr<const ReportDocument>)>;

    explicit TFrListe(ShowReport showReport, QWidget* parent = nullptr);
    ~TFrListe() override;

    void BtnDevamClick() override;
    void Timer1Timer();
    const TomListReadingResult& lastResult() const { return result_; }
    QTimer* timer() const { return Timer1; }

private:
    class PagesProgress;

    std::shared_ptr<const ReportDocument> prepareReport();

    QTimer* Timer1;
    ShowReport showReport_;
    TomListReadingResult result_;
};
