#pragma once

#include "Workspace.h"
#include "core/ProductBoxChords.h"
#include "core/RecordAutoRepeat.h"
#include "reporting/PreparedReport.h"
#include "ui/components/MessageBoxPrompt.h"
#include "ui/components/TreeImages.h"
#include "ui/reports/DialogRunner.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class DataNavigator;
class DataSource;
class Dataset;
class HidTransport;
class MenuTree;
class QFileDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QSerialPort;
class QToolBar;
class QToolButton;
class ReportDocument;
class TFrSec;
class UsbLink;
class UsbStatusPoll;
struct UsbPanelStatus;

// The program's main window: an MDI parent whose menu, navigation tree and
// toolbars open every other window. The record toolbar, the navigator, the
// search command and the report toolbar follow what the active child window
// sets in the window's workspace; the idle update runs after each change of the
// workspace and of the active dataset's state or current row. The first showing starts the run
// (configuration, serial port name, databases, report period, log folder, the USB probe's watch);
// closing ends it (configuration, child windows, commit). The probe panel on the left shows whether
// the USB probe is attached and, once it is accepted, its battery, unread records, number and name.
class TFrmAna : public QMainWindow {
    Q_OBJECT
public:
    // How often "Vardelon Yok" flashes (shown, then hidden, for this long each).
    static constexpr int FlashInterval = 500;
    // "Küçült" stops at this zoom, "Büyüt" above the other.
    static constexpr int SmallestZoom = 20;
    static constexpr int LargestZoom = 249;

    // Reads a saved report file: its pages, or nothing with the reason in `error`.
    using ReportReader =
        std::function<std::optional<PreparedReport>(const QString& path, QString* error)>;

    // The USB probe is reached through createHidTransport().
    explicit TFrmAna(QWidget* parent = nullptr);
    explicit TFrmAna(std::unique_ptr<HidTransport> transport, QWidget* parent = nullptr);
    ~TFrmAna() override;

    QMdiArea* mdiArea() const { return MdiArea; }
    Workspace& workspace() { return *workspace_; }
    OperatorPrompt& prompt() { return prompt_; }
    RecordAutoRepeat& recordAutoRepeat() { return Timer1; }
    // Opens a freshly prepared report in a preview window (caption the report's
    // title, zoom 80); the preview holds the report from then on.
    void showReportPreview(std::shared_ptr<const ReportDocument> report);
    QFileDialog* databaseCopyDialog() const { return Save1; }
    QMenu* popupMenu() const { return PopupMenu1; }
    UsbLink& usbLink() { return *HidCtl; }
    UsbStatusPoll& statusPoll() { return *TmrKayitOku; }

    // How the print, save and open dialogs are run (modally unless replaced).
    void setDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }
    const DialogRunner& dialogRunner() const { return runDialog_; }
    // What "Aç" reads a saved report with.
    void setReportReader(ReportReader reader) { readReport_ = std::move(reader); }

    // Restores the window from minimised, raises and activates it (a later
    // start of the program asked for it).
    void bringToFront();

    // Opens the single instance of a child window kind (the workspace forgets
    // it when it closes), or brings the open one to the front. The window's icon
    // and "tag" come from the sender action's image number.
    template <class Window> Window* openChildWindow(QObject* sender) {
        return openChildWindow<Window>(sender, [] { return new Window; });
    }
    // The same with a window that `create` makes.
    template <class Window, class Create> Window* openChildWindow(QObject* sender, Create create) {
        Window* window = workspace_->singleWindow<Window>([this, sender, &create] {
            Window* made = create();
            addChildWindow(made, sender);
            return made;
        });
        showChildWindow(window);
        return window;
    }

public slots:
    void FormShow();
    void ActionList1Update();
    void TmrZmnTimer();
    void Tanmlar1Click();
    void lemListesi1Click();
    void Hakknda1Click();
    void TOMTanmlama1Click();
    void TurTanmlama1Click();
    void VardelonTanmlama1Click();
    void ofr1Click();
    void Gzergah1Click();
    void Aralar1Click();
    void DosyayAktar1Click();
    void TOMret1Click();
    void TOMListesi1Click();
    void KaytAktar1Click();
    void Sil1Click();
    void Zaman1Click();
    void VardelonBilgisi1Click();
    void GvenlikGrevlisi1Click();
    void TurUyumOzeti1Click();
    void HaberlemePortu1Click();
    void BtKayitAktarClick();
    void BFirstClick();
    void BLastClick();
    void ActBulExecute();
    void ActAdim1Execute();
    void ActAdim2Execute();
    void ActAdim3Execute();
    // The report toolbar, on the active preview.
    void SpIlkToClick();
    void SpOncekiToClick();
    void SpSonrakiToClick();
    void SpSonToClick();
    void SayfaChange();
    void SpKucultToClick();
    void SpBuyutToClick();
    void SpGenisletToClick();
    void SpTamSayfaToClick();
    void SpYazdirToClick();
    void SpKaydetToClick();
    void SpAcClick();
    void closeChildWindows();
    // The probe panel, following the USB link and the status poll.
    void showProbeMissing();
    void showProbeAccepted();
    void showProbeStatus(const UsbPanelStatus& status);
    void LbFoundTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    void buildReportMenu();
    // Shows a USB probe window modally, made anew, when a probe is attached.
    template <class Window> void execUsbWindow();
    QAction* addMenuAction(QMenu* menu, const char* name, const QString& text, int image);
    QMenu* addTopMenu(const char* name, const QString& title, int image);
    void buildActions();
    QAction* addAction(const char* name, const QString& text, const QKeySequence& shortcut,
                       int image, void (TFrmAna::*slot)());
    void buildToolbars();
    bool waitsForRunningOperation();
    QToolBar* addToolbar(const char* name, const QString& title);
    QToolButton* addButton(QToolBar* bar, const char* name, const QString& hint, int image);
    void buildReportToolbar();
    void buildLeftPanel();
    QWidget* buildUsbPanel();
    void buildPopupMenu();
    void connectRecordButtons();
    void connectIdleUpdate();
    void scheduleIdleUpdate();
    void watchDataSource(DataSource* source);
    void watchDataset(Dataset* dataset);
    void runOnDataset(void (*command)(Dataset&));
    Dataset* activeDataset() const;
    void updateRecordButtons(Dataset* dataset);
    void updateReportToolbar();
    void connectReportToolbar();
    // Pages the active preview keeping the view, then shows the page in Sayfa.
    void pagePreview(int page);
    void showPreviewPage();
    // "İlk sayfa" with "Önceki sayfa", "Sonraki sayfa" with "Son sayfa".
    void enableTowardFirst(bool enabled);
    void enableTowardLast(bool enabled);
    void zoomPreview(int delta);
    void SayfaEnter();
    // True when the key is swallowed.
    bool SayfaKeyPress(QKeyEvent* event);
    void openSavedReport(const QString& path);
    void addChildWindow(QWidget* window, QObject* sender);
    void showChildWindow(QWidget* window);
    void childWindowActivated(QMdiSubWindow* subWindow);
    void showProductBox();
    void copyDatabaseTo(const QString& target);
    void renamePort();
    void setProbeFound(bool found);
    QString probeNameText(quint16 number);
    void announce(const char* line);

    MessageBoxPrompt prompt_;
    Workspace* workspace_ = nullptr;
    QMdiArea* MdiArea = nullptr;
    MenuTree* Tree = nullptr;
    DataSource* DataSource1 = nullptr;
    DataNavigator* DBNavigator1 = nullptr;
    QSerialPort* ComPort1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QFileDialog* Save1 = nullptr;
    TFrSec* FrSec = nullptr;

    QToolBar* ToolBarIslem = nullptr;
    QToolBar* ToolBarKayit = nullptr;
    QToolBar* ToolBarRapor = nullptr;
    QToolBar* ToolBarZaman = nullptr;
    QToolButton* SpKaydetTo = nullptr;
    QToolButton* SpAc = nullptr;
    QToolButton* SpYazdirTo = nullptr;
    QToolButton* ToolBul = nullptr;
    QToolButton* BFirst = nullptr;
    QToolButton* BPrior = nullptr;
    QToolButton* BNext = nullptr;
    QToolButton* BLast = nullptr;
    QToolButton* SpIlkTo = nullptr;
    QToolButton* SpOncekiTo = nullptr;
    QToolButton* SpSonrakiTo = nullptr;
    QToolButton* SpSonTo = nullptr;
    QToolButton* SpKucultTo = nullptr;
    QToolButton* SpBuyutTo = nullptr;
    QToolButton* SpGenisletTo = nullptr;
    QToolButton* SpTamSayfaTo = nullptr;
    QList<QWidget*> previewControls_; // the eleven buttons and the page edit
    // The preview for which the report toolbar was last initialised.
    QPointer<QWidget> LastPreview;
    QLineEdit* Sayfa = nullptr;
    QLabel* LbZmn = nullptr;
    QLabel* LbFound = nullptr;
    QLabel* LbKay = nullptr;
    QLabel* LBKalemNo = nullptr;
    QLabel* LbKalAd = nullptr;
    QPushButton* BtKayitAktar = nullptr;
    QFrame* PilPanel = nullptr;
    QProgressBar* PilDurum = nullptr;

    QAction* ActBul = nullptr;
    QList<QAction*> datasetActions_;

    RecordAutoRepeat Timer1;
    ProductBoxChords chords_;
    QTimer TmrZmn;
    QPointer<DataSource> watchedSource_;
    QPointer<Dataset> watchedDataset_;
    bool idleUpdatePending_ = false;
    QTimer LbFoundFlash;
    std::unique_ptr<UsbLink> HidCtl;
    std::unique_ptr<UsbStatusPoll> TmrKayitOku;
    bool shownOnce_ = false;
    bool closed_ = false;
    bool closeAfterOperation_ = false;
    DialogRunner runDialog_ = runModally;
    ReportReader readReport_;
};
