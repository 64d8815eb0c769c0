#pragma once

#include "core/SettingsConfirmation.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The settings window "Tanımlar": company and user names, clearing the probe
// after a download, and the data folder. It only edits; what confirming it does
// (the data-folder question, saving) is SettingsConfirmation's.
class TFrSec : public QDialog {
    Q_OBJECT
public:
    explicit TFrSec(QWidget* parent = nullptr);

    // What the operator left in the fields.
    SettingsDialogValues values() const;

public slots:
    void FormShow();
    void BitBtn4Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildDataPage();
    void buildButtons();
    void buildSaveDialog();

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* Firma = nullptr;
    QLineEdit* Kullanici = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* LbComPort = nullptr;
    QComboBox* ComComboBox1 = nullptr;
    QLineEdit* EdVeriTabani = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;
};
