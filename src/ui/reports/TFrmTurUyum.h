#pragma once

#include "WindowPreparation.h"
#include "reporting/ComplianceDates.h"
#include "reporting/ComplianceSummary.h"
#include "reporting/ReportChoices.h"
#include "ui/components/MessageBoxPrompt.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class ComplianceChartView;
class ComplianceDayCounter;
class PreparationPageCounter;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class TFrmAna;
class Workspace;

// The window "Tur Uyum Özeti", an MDI child of the main window: the operator
// chooses a period, one or more tours and the probe, and "Hazırla" audits each
// tour day by day (Escape cancels). The window then shows a stacked bar a day
// of the patrols by how they started with the compliance rate as a line, the
// checkpoints most often left unchecked and the guards with the most faulty
// patrols. A click on a day's bar prepares the tour-audited report of that day
// into a preview; "Kaydet" writes the chart as PNG, SVG or PDF. Every menu
// click makes a window of its own, and the window stays open beside its
// previews.
class TFrmTurUyum : public QWidget {
    Q_OBJECT
public:
    static const QString Title;
    // The window's size as it opens, its frame included in the MDI area.
    static constexpr QSize DesignSize{900, 640};

    explicit TFrmTurUyum(TFrmAna& main, QWidget* parent = nullptr);
    ~TFrmTurUyum() override;

    // A new window in the main window's MDI area, shown and active.
    static TFrmTurUyum* open(TFrmAna& main);

    // The ticked tours, in the list's order.
    std::vector<qint32> chosenTours() const;
    // What the last "Hazırla" that finished found; empty before the first.
    const ComplianceSummary& summary() const { return summary_; }
    const std::vector<ComplianceDate>& dates() const { return dates_; }
    bool isPreparing() const { return preparation_.running(); }

    // The choices of the tour-audited report of `turNo` on `day` alone, with the
    // probe the chart was drawn for, as the report window makes them.
    ReportChoices dayReportChoices(qint32 turNo, const QDate& day) const;

    void FormActivate();
    void BtnHazirlaClick();
    void BtnKaydetClick();
    // The bar of day `index` was clicked at `globalPosition`: the report of that
    // day and its tour, chosen from a menu there when several tours walked it.
    void dayClicked(int index, const QPoint& globalPosition);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The choices a compliance run was made with.
    struct RunChoices {
        QDate firstDay;
        QDate lastDay;
        int probe = 0;
        QString probeText;
        std::vector<qint32> tours;
    };

    void buildControls();
    QFrame* buildChoicePanel();
    QWidget* buildResults();
    void connectHandlers();

    void FormShow();
    void setDefaultPeriod();
    void fillTours();
    RunChoices currentChoices() const;
    // Tells the operator what is missing; false when nothing may be prepared.
    bool checkChoices(const RunChoices& choices);
    void warn(const QString& text);

    // Runs `work` with the inputs disabled, the busy cursor and the counter
    // shown; Escape or closing the window cancels it. A database error is shown
    // once the window is ready again.
    void runCancellable(const std::function<void(ComplianceDayCounter&)>& work);
    void prepare(const RunChoices& choices, ComplianceDayCounter& counter);
    void showResults(const RunChoices& choices, const ComplianceSummary& summary);
    // The tours whose day `index` has a bar of their own.
    std::vector<qint32> toursWithBars(int index) const;
    std::optional<qint32> pickTour(const std::vector<qint32>& tours, const QPoint& globalPosition);
    void previewDayReport(qint32 turNo, const QDate& day, PreparationPageCounter& counter);
    QString tourText(qint32 turNo) const;
    QString fileName() const;
    void setInputsEnabled(bool enabled);

    TFrmAna& main_;
    Workspace& workspace_;
    MessageBoxPrompt prompt_;
    bool shown_ = false;
    WindowPreparation preparation_;

    // The tours' list texts ("TURNO ; AD") by number.
    std::map<qint32, QString> tourTexts_;
    // What the results show.
    RunChoices shownChoices_;
    ComplianceSummary summary_;
    std::vector<ComplianceDate> dates_;
    QString chartTitle_;

    QFrame* PanSecim = nullptr;
    QDateEdit* Tarih1 = nullptr;
    QDateEdit* Tarih2 = nullptr;
    QComboBox* VardelonBox = nullptr;
    QListWidget* TurListesi = nullptr;
    QPushButton* BtnHazirla = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QLabel* Drm = nullptr;
    QLabel* Drm2 = nullptr;
    ComplianceChartView* Grafik = nullptr;
    QTableWidget* NoktaTablosu = nullptr;
    QTableWidget* GorevliTablosu = nullptr;
    QLabel* Toplam = nullptr;
};
