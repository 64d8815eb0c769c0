#pragma once

#include "DataChildWindow.h"
#include "definitions/LastPostedTip.h"
#include "ui/components/MessageBoxPrompt.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class DatasetDefinitionTarget;
class DatasetFieldBinding;
class DatasetFieldEdit;
class DatasetGrid;
class DatasetPictureBox;
class DefinitionTable;
class ProbeExchange;
class QAction;
class QFileDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class TomIdSteps;
enum class TomIdOutcome;

// The TOM definition window ("Tom Tanıtımı"): the definitions of TANIMLAR, all
// kinds together in the table's own order, one of them in the edit fields above
// the list. The main window's record toolbar and navigator add, change, save and
// delete them (this window is their ActiveDataSource); F3 finds one through the
// definition search. A new row starts with NewDefinitionDefaults; the kind saved
// last is kept in the workspace for the run. Deleting asks first. "Sil" beside
// the ID clears the definition's TOMID (TomIdSteps); the photo box shows the
// picture file named in FOTO, chosen with "&Ekle..." and removed with its "Sil".
//
// The probe's actions (capture "Tanıt", find "Bul", the bulk wizard on F9) are
// the USB window's, TFrUsbTomTanit; this window gives them their buttons and
// keys and calls them. F9 belongs to this window while it is active, before the
// main window's F9 refresh.
class TFrTomTanit : public DataChildWindow {
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 826;
    static const QString PhotoFilter;

    explicit TFrTomTanit(QWidget* parent = nullptr);
    ~TFrTomTanit() override;

    Dataset* mainDataset() const override { return TbTanim; }
    Dataset* table() const { return TbTanim; }
    DatasetGrid* grid() const { return DBGrid1; }
    QLabel* recordCounter() const { return LbSayac; }
    QLabel* tomCounter() const { return LbTom; }
    DatasetPictureBox* photoBox() const { return DBFoto; }
    QFileDialog* photoDialog() const { return OpenPictureDialog1; }
    DatasetDefinitionTarget& target() { return *target_; }

    // Who the window speaks to; its own message boxes unless a test gives another.
    OperatorPrompt& prompt() { return *prompt_; }
    void setPrompt(OperatorPrompt& prompt) { prompt_ = &prompt; }
    // The kind of the last definition saved: the workspace's, or the window's own
    // when it has no workspace.
    LastPostedTip& lastPostedTip();

    // Handlers, by the names of the buttons they serve.
    void Button3Click();
    void BitBtn1Click();
    void BitBtn2Click();
    // A chosen picture file: the definition goes into edit with FOTO its full path.
    void setPhoto(const QString& file);
    void refreshCounters();

    // The probe's actions; nothing in a window without a probe.
    virtual void ActTomTanitExecute() {}
    virtual void ActTomBulExecute() {}
    virtual void CokluTomExecute() {}

protected:
    void FormShow() override;
    void openDatasets() override;
    std::function<void(QObject* sender)> searchRoutine() override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The link to the probe that the TOM steps read.
    virtual ProbeExchange& probeLink() = 0;
    // A TOM step on the current definition, run in the standard error box;
    // nothing when it raised an error. The counters follow.
    std::optional<TomIdOutcome> runTomSteps(const std::function<TomIdOutcome(TomIdSteps&)>& step);
    DefinitionTable& definitions() { return *definitions_; }
    QPushButton* tanitButton() const { return Button1; }
    QPushButton* bulButton() const { return Button2; }

private:
    void buildControls();
    QGroupBox* buildGeneralGroup();
    QGroupBox* buildPrivateGroup();
    QWidget* buildPhotoPanel();
    QWidget* buildCounterPanel();
    void buildGrid();
    DatasetFieldEdit* addFieldEdit(const char* name, const QString& field, int maxLength);
    void TbTanimAfterInsert();
    void TbTanimAfterPost();
    void TbTanimBeforeDelete(bool& allow);
    void refreshPhotoButton();
    void showRecordCounter();
    void searchAndShow();

    MessageBoxPrompt ownPrompt_;
    OperatorPrompt* prompt_;
    LastPostedTip ownLastPostedTip_;
    std::unique_ptr<DefinitionTable> definitions_;
    Dataset* TbTanim;
    Dataset* TipListesi;
    std::unique_ptr<DatasetDefinitionTarget> target_;
    DatasetFieldBinding* DBValComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    DatasetPictureBox* DBFoto = nullptr;
    QFileDialog* OpenPictureDialog1 = nullptr;
    QLabel* LbSayac = nullptr;
    QLabel* LbTom = nullptr;
    DatasetGrid* DBGrid1 = nullptr;
};
