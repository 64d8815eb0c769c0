#pragma once

#include "WindowPreparation.h"
#include "reporting/ReportChoices.h"
#include "reporting/ReportKind.h"
#include "ui/components/MessageBoxPrompt.h"

#include <QWidget>
#include <optional>

class PreparationPageCounter;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimeEdit;
class TFrmAna;
class Workspace;

// The report window "Rapor Hazırlama", an MDI child of the main window: the
// operator chooses one of the six reports, the period, the probe, the tour and
// whether only the selected guards or checkpoints are reported, and presses
// "Hazırla". The report is prepared here with a page counter (Escape cancels),
// handed to a new preview window, and this window closes. Every menu click
// makes a window of its own, so several may be open at once.
class TFrmRaporMonitor : public QWidget {
    Q_OBJECT
public:
    // The items of RaporBox, in the order of the kinds.
    static const QStringList ReportNames;
    // The window's size as it opens, its frame included in the MDI area.
    static constexpr QSize DesignSize{430, 330};

    explicit TFrmRaporMonitor(TFrmAna& main, QWidget* parent = nullptr);
    ~TFrmRaporMonitor() override;

    // A new window in the main window's MDI area on `kind`, shown and active.
    static TFrmRaporMonitor* open(TFrmAna& main, ReportKind kind);

    ReportKind kind() const;
    // Selects the kind in RaporBox, as a click on the main menu does before it
    // runs RaporBoxChange.
    void setKind(ReportKind kind);

    // The choices as the controls show them, with the picks of the kind's
    // definitions when "Seçilenler Raporlansın" is checked.
    ReportChoices choices() const;
    bool isPreparing() const { return preparation_.running(); }

    void FormActivate();
    void RaporBoxChange();
    void SecRpClick();
    void TurBoxChange();
    void BitBtn3Click();
    void BtnHazirlaClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    QWidget* buildReportRow();
    QFrame* buildChoicePanel();
    QWidget* buildPeriodRow(const char* name, const char* labelName, const QString& caption,
                            QDateEdit*& date, QTimeEdit*& time);
    QWidget* buildListRow(const char* name, const char* labelName, const QString& caption,
                          const char* listName, QComboBox*& list);
    QWidget* buildSelectionRow();
    QFrame* buildStatePanel();
    void connectHandlers();

    void FormShow();
    void FormClose();
    // Whether "Hazırla" may be pressed: a tour chosen where the tour list is
    // shown, and a pick when only the picks are reported (not for the event
    // report, which ignores them).
    bool readyToPrepare() const;
    bool hasPicks() const;
    std::optional<QList<int>> picks() const;
    void narrowSelectionWindow();
    // Prepares the report and opens its preview; false when nothing was
    // prepared (no year table, cancelled).
    bool prepareAndPreview(PreparationPageCounter& counter);
    void setInputsEnabled(bool enabled);

    TFrmAna& main_;
    Workspace& workspace_;
    MessageBoxPrompt prompt_;
    bool shown_ = false;
    WindowPreparation preparation_;

    QLabel* Label1 = nullptr;
    QComboBox* RaporBox = nullptr;
    QFrame* PanHepsi = nullptr;
    QWidget* PnTarih = nullptr;
    QWidget* PnBas = nullptr;
    QWidget* PnBit = nullptr;
    QWidget* PnSen = nullptr;
    QWidget* PnTur = nullptr;
    QWidget* PnPerSec = nullptr;
    QDateEdit* Tarih1 = nullptr;
    QTimeEdit* Saat1 = nullptr;
    QDateEdit* Tarih2 = nullptr;
    QTimeEdit* Saat2 = nullptr;
    QComboBox* VardelonBox = nullptr;
    QComboBox* TurBox = nullptr;
    QCheckBox* SecRp = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QFrame* Panel1 = nullptr;
    QLabel* RepName = nullptr;
    QLabel* Drm = nullptr;
    QLabel* Drm2 = nullptr;
    QProgressBar* Bar = nullptr;
    QPushButton* BtnHazirla = nullptr;
};
