/*
 * Builds the settings dialog in code and moves values between its fields and the caller. Every
 * showing loads the fields from AppConfig, the operator edits them, and after an accepted exec()
 * the caller collects them with values(). Nothing here writes to AppConfig, so cancelling needs no
 * undo. The folder button changes only the text of the database field, which travels with the
 * rest.
 */
#include "TFrSec.h"

#include "core/AppConfig.h"
#include "core/FolderRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Pixels of the dialog's content area; setFixedSize does not count the window frame.
const QSize ClientSize(423, 296);

QLabel* captionLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* edit(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}

} // namespace

TFrSec::TFrSec(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrSec"));
    setWindowTitle(QStringLiteral("Tanımlar"));
    setFixedSize(ClientSize);

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildGeneralPage(), QStringLiteral("Genel"));
    PageControl1->addTab(buildDataPage(), QStringLiteral("Veri"));
    layout->addWidget(PageControl1);
    // Needs the layout created above, because buildButtons fetches it through layout(); called
    // after the tab widget is added, so the button row lands below the tabs.
    buildButtons();
    buildSaveDialog();
}

QWidget* TFrSec::buildGeneralPage() {
    // Made without a parent: addTab takes ownership when the constructor inserts the page.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabGenel"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(captionLabel(QStringLiteral("Firma Adı :"), QStringLiteral("Label1"), page));
    Firma = edit(QStringLiteral("Firma"), page);
    layout->addWidget(Firma);
    layout->addWidget(
        captionLabel(QStringLiteral("Kullanıcı Adı ve Soyadı :"), QStringLiteral("Label2"), page));
    Kullanici = edit(QStringLiteral("Kullanici"), page);
    layout->addWidget(Kullanici);
    CheckBox1 = new QCheckBox(QStringLiteral("Kayıtları aktardıktan sonra sil"), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);

    // The port is chosen by the find-device window; the hidden field only
    // carries the current name through the dialog, so its list stays empty.
    LbComPort = captionLabel(QStringLiteral("Haberleşme Portu:"), QStringLiteral("Label4"), page);
    ComComboBox1 = new QComboBox(page);
    ComComboBox1->setObjectName(QStringLiteral("ComComboBox1"));
    // Has to be editable: with an empty list, setEditText and currentText can carry a port name
    // only through the edit part.
    ComComboBox1->setEditable(true);
    layout->addWidget(LbComPort);
    layout->addWidget(ComComboBox1);
    // An explicit hide survives the showing of the dialog; children that were not hidden this way
    // appear together with their parent.
    LbComPort->hide();
    ComComboBox1->hide();
    layout->addStretch();
    return page;
}

QWidget* TFrSec::buildDataPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabVeri"));
    auto* layout = new QGridLayout(page);
    layout->addWidget(captionLabel(QStringLiteral("Veritabanı"), QStringLiteral("Label3"), page), 0,
                      0);
    EdVeriTabani = edit(QStringLiteral("EdVeriTabani"), page);
    BitBtn4 = new QPushButton(QStringLiteral("..."), page);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take over Enter
    // while focused. With this off here and on BitBtn2, Enter stays with BitBtn1, the default
    // button.
    BitBtn4->setAutoDefault(false);
    // Text width plus 16 pixels for the border: dots 12 pixels wide give a button of 28, so it
    // follows the font.
    BitBtn4->setFixedWidth(BitBtn4->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrSec::BitBtn4Click);
    layout->addWidget(EdVeriTabani, 1, 0);
    layout->addWidget(BitBtn4, 1, 1);
    // The empty row 2 takes all spare height and keeps the caption and the edit at the top of the
    // page.
    layout->setRowStretch(2, 1);
    return page;
}

void TFrSec::buildButtons() {
    BitBtn2 = new QPushButton(QStringLiteral("Vazgeç"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    BitBtn1 = new QPushButton(QStringLiteral("Tamam"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(BitBtn2);
    row->addWidget(BitBtn1);
    // The cast holds only because the constructor installed a QVBoxLayout; another layout type
    // there needs a change here as well.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TFrSec::buildSaveDialog() {
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilter(QStringLiteral("Vardelon Vertitabanı (*.gdb)"));
    // Only the folder of the chosen name is used; nothing is ever written to
    // the file, so there is nothing to confirm about replacing it.
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
}

// Loads the fields before the base class handles the event. As the dialog object is reused, this
// also discards what was typed before an earlier cancel.
void TFrSec::showEvent(QShowEvent* event) {
    FormShow();
    QDialog::showEvent(event);
}

void TFrSec::FormShow() {
    EdVeriTabani->setText(AppConfig.VeriTabani);
    Firma->setText(AppConfig.Firma);
    Kullanici->setText(AppConfig.Kullanici);
    ComComboBox1->setEditText(AppConfig.ComPort);
    // OtoSil is a number in the configuration: 0 clears the box, any other value checks it. A
    // stored 2 therefore leaves through values() as plain true.
    CheckBox1->setChecked(AppConfig.OtoSil != 0);
}

void TFrSec::BitBtn4Click() {
    SaveDialog1->setDirectory(EdVeriTabani->text());
    // A save dialog needs a file name before it can be accepted; the suggested one lets the
    // operator pick a folder without typing.
    SaveDialog1->selectFile(QStringLiteral("VeriTabanı"));
    if (SaveDialog1->exec() != QDialog::Accepted)
        return;
    const QStringList chosen = SaveDialog1->selectedFiles();
    // Keeps just the folder part of the choice. Cancelling the chooser returns earlier and leaves
    // the field as it was.
    if (!chosen.isEmpty())
        EdVeriTabani->setText(FolderOfChosenFile(chosen.first()));
}

// Texts are returned exactly as typed, without trimming or checking. comPort comes from the hidden
// field, so it is the name FormShow loaded.
SettingsDialogValues TFrSec::values() const {
    SettingsDialogValues values;
    values.veriTabani = EdVeriTabani->text();
    values.firma = Firma->text();
    values.kullanici = Kullanici->text();
    values.comPort = ComComboBox1->currentText();
    values.otoSil = CheckBox1->isChecked();
    return values;
}
