#pragma once

#include "definitions/BulkTomWizard.h"
#include "device/UsbProbeExchange.h"

#include <QDialog>
#include <memory>

class Dataset;
class DatasetDefinitionTarget;
class DatasetGrid;
class DefinitionTable;
class OperatorPrompt;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class UsbLink;

// The bulk TOM wizard ("Tom Tanıtma Sihirbazı"), modal, over BulkTomWizard:
// the welcome page (İleri empties the probe's touched-TOM buffer), the reading
// page (İleri reads the TOMs touched since) and the selection page, where ">>"
// or a double click gives the selected TOM of "Okunan ID 'ler" to the current
// definition of the list on the right and "<<" takes it back. The list's pop-up
// "ID Sil" clears a definition's TOMID after a question. "Son" closes the wizard.
class TFrUsbCokluTom : public QDialog {
    Q_OBJECT
public:
    TFrUsbCokluTom(UsbLink& usb, OperatorPrompt& prompt, QWidget* parent = nullptr);
    ~TFrUsbCokluTom() override;

    BulkTomWizard& wizard() { return *wizard_; }
    QStackedWidget* pages() const { return PageControl1; }
    QListWidget* tomList() const { return TomList; }
    DatasetGrid* definitionGrid() const { return DBGrid1; }
    Dataset* definitions() const { return TbTanim; }
    QMenu* definitionMenu() const { return PopupMenu1; }
    QPushButton* geriButton() const { return geri; }
    QPushButton* ileriButton() const { return ileri; }
    QPushButton* sonButton() const { return son; }

    void ileriClick();
    void geriClick();
    void Button1Click();
    void Button2Click();
    void IDSil1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildWelcomePage();
    QWidget* buildReadingPage();
    QWidget* buildSelectionPage();
    QWidget* buildDefinitionList(QWidget* parent);
    void buildButtons();
    // Runs a step of the wizard in the standard error box, then shows its state.
    void runStep(const std::function<void()>& step);
    void showState();
    void showEntries();

    UsbProbeExchange link_;
    std::unique_ptr<DefinitionTable> table_;
    Dataset* TbTanim;
    std::unique_ptr<DatasetDefinitionTarget> target_;
    std::unique_ptr<BulkTomWizard> wizard_;
    QStackedWidget* PageControl1 = nullptr;
    QListWidget* TomList = nullptr;
    DatasetGrid* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QPushButton* geri = nullptr;
    QPushButton* ileri = nullptr;
    QPushButton* son = nullptr;
    bool started_ = false;
};
