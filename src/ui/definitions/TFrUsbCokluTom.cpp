/*
 * Shows BulkTomWizard as a modal dialog of three stacked pages and keeps no wizard state of its
 * own beyond a started flag. Button presses are passed to the wizard through runStep, which runs
 * the call in the error box and then redraws page, buttons and TOM list from what the wizard
 * reports. The first show event starts the wizard, so no press comes before start(). The
 * definition list reads TbTanim, which is set up closed in the constructor and opened when the
 * wizard first leaves its opening step.
 */
#include "TFrUsbCokluTom.h"

#include "core/TipNames.h"
#include "definitions/DatasetDefinitionTarget.h"
#include "definitions/DefinitionTable.h"
#include "storage/Dataset.h"
#include "storage/TFrZData.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/NamedControls.h"
#include "ui/components/StandardErrorBox.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Every line of the first two pages begins with thirteen blanks.
const QString Indent(13, u' ');

// Stacks a heading and one wrapped label per entry of `lines`. The page belongs to `parent`, and
// `name` becomes the object name by which the page can be found.
QWidget* textPage(const char* name, const QString& title, const QStringList& lines,
                  QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(title, page);
    QFont bold = heading->font();
    bold.setBold(true);
    // The heading scales with the dialog's font: 10 points become 13.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    heading->setFont(bold);
    layout->addWidget(heading);
    layout->addSpacing(12);
    for (const QString& line : lines) {
        auto* label = new QLabel(Indent + line, page);
        // Plain text keeps the blanks of Indent, which rich text would collapse into one.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // The stretch takes the spare height, so the lines stay together at the top.
    layout->addStretch();
    return page;
}

} // namespace

// The members are built in the order the class declares them, and each one refers to those before
// it: target_ needs TbTanim and table_, and wizard_ needs table_, target_ and link_. Reordering
// the declarations would hand out references to objects not yet made. FrZData must exist before
// the dialog is made, since it is dereferenced here.
TFrUsbCokluTom::TFrUsbCokluTom(UsbLink& usb, OperatorPrompt& prompt, QWidget* parent)
    : QDialog(parent), link_(usb), table_(std::make_unique<DefinitionTable>(*FrZData)),
      TbTanim(new Dataset(Dataset::Kind::Table, this)),
      target_(std::make_unique<DatasetDefinitionTarget>(*TbTanim, *table_)),
      wizard_(std::make_unique<BulkTomWizard>(*table_, *target_, prompt, link_)) {
    setObjectName(QStringLiteral("FrUsbCokluTom"));
    setWindowTitle(QStringLiteral("Tom Tanıtma Sihirbazı"));
    setModal(true);
    resize(720, 440);
    TbTanim->setObjectName(QStringLiteral("TbTanim"));
    TbTanim->setTableName(QStringLiteral("TANIMLAR"));
    TbTanim->setConnection(FrZData->ZCon());
    // TipStr is worked out from TIP for each row and is not a column of TANIMLAR; the grid shows
    // it as the kind.
    TbTanim->addCalculatedField(QStringLiteral("TipStr"), [](const QSqlRecord& row) {
        return QVariant(DefinitionKindName(row.value(QStringLiteral("TIP"))));
    });

    // The order of adding gives the page numbers: 0 welcome, 1 reading, 2 selection. showState
    // passes wizard_->page() straight to the stack as an index, so a page put in between would
    // shift what the wizard's numbers show.
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addWidget(buildWelcomePage());
    PageControl1->addWidget(buildReadingPage());
    PageControl1->addWidget(buildSelectionPage());
    buildButtons();

    // Ctrl+Tab would page through the wizard's pages behind its back.
    auto* Action1 = new QAction(this);
    Action1->setObjectName(QStringLiteral("Action1"));
    Action1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    // The shortcut matches while the focus is on the dialog or a child of it. The action has no
    // handler connected, so the key is taken and nothing else happens.
    Action1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Action1);
}

// Defined here because the header only forward-declares DefinitionTable and
// DatasetDefinitionTarget, and unique_ptr needs the complete types to delete them.
TFrUsbCokluTom::~TFrUsbCokluTom() = default;

QWidget* TFrUsbCokluTom::buildWelcomePage() {
    return textPage(
        "TabSheet1", QStringLiteral("Çoklu Tom Tanıtımı Başlangıcı"),
        {QStringLiteral("Bu sihirbaz, elinizdeki TOM'ları tek seferde, bilgisayardaki "
                        "kayıtlara eklemenizi sağlar."),
         QStringLiteral("İşleme başlamak için Vardelon'i USB Portuna Takıp 'İleri'ye tıklayın.")},
        PageControl1);
}

QWidget* TFrUsbCokluTom::buildReadingPage() {
    return textPage(
        "TabSheet7", QStringLiteral("Tomların Okutulması"),
        {QStringLiteral("Vardelon 'Çoklu TOM Tanıtımı' için ayarlandı."),
         QStringLiteral("Şimdi, tanıtmak istediğiniz TOM'ları Vardelon'e sırayla dokundurunuz."),
         QStringLiteral("Bir seferde en fazla 30 Adet TOM dokundurabilirsiniz."),
         QStringLiteral("NOT: Kayıt sırasında gerekeceği için, TOM'ları dokundurma sırasını "
                        "unutmayınız."),
         QStringLiteral("TOM'lara dokunduktan sonra Vardelon'i Yuvaya yerleştirip 'İleri'yi "
                        "tıklayınız.")},
        PageControl1);
}

QWidget* TFrUsbCokluTom::buildSelectionPage() {
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(page);
    auto* heading = new QLabel(QStringLiteral("Tom Seçimi"), page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* hint = new QLabel(QStringLiteral("Tanıtmak istediğiniz anahtarlık veya kontrol "
                                           "noktalarını seçip sağ tarafa aktarınız"),
                            page);
    hint->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(hint);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Okunan ID 'ler"), page));
    TomList = new QListWidget(page);
    TomList->setObjectName(QStringLiteral("TomList"));
    left->addWidget(TomList, 1);
    // A double click makes its item the current one, so Button1Click finds the right row without
    // being given the item.
    connect(TomList, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });

    auto* middle = new QVBoxLayout;
    QPushButton* give = NamedControls::button("Button1", QStringLiteral(">>"), page);
    QPushButton* takeBack = NamedControls::button("Button2", QStringLiteral("<<"), page);
    for (QPushButton* button : {give, takeBack})
        button->setFixedWidth(40);
    connect(give, &QPushButton::clicked, this, &TFrUsbCokluTom::Button1Click);
    connect(takeBack, &QPushButton::clicked, this, &TFrUsbCokluTom::Button2Click);
    middle->addStretch();
    middle->addWidget(give);
    middle->addWidget(takeBack);
    middle->addStretch();

    // Spare width is shared 2 to 3 between the TOM list and the definition list, while the button
    // column keeps its own width.
    lists->addLayout(left, 2);
    lists->addLayout(middle);
    lists->addWidget(buildDefinitionList(page), 3);
    layout->addLayout(lists, 1);
    return page;
}

QWidget* TFrUsbCokluTom::buildDefinitionList(QWidget* parent) {
    DBGrid1 = new DatasetGrid(parent);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setWordWrap(false);
    DBGrid1->showColumn(QStringLiteral("SICIL"), QStringLiteral("No"), 40);
    DBGrid1->showColumn(QStringLiteral("AD"), QStringLiteral("İsim"), 100);
    DBGrid1->showColumn(QStringLiteral("TOMID"), QStringLiteral("ID"), 120);
    DBGrid1->showColumn(QStringLiteral("TipStr"), QStringLiteral("Tür"), 60);
    // TbTanim is still closed at this point; ileriClick opens it later, and the grid is already
    // bound to it by then.
    DBGrid1->setDataset(TbTanim);

    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* clear = PopupMenu1->addAction(QStringLiteral("ID Sil"));
    clear->setObjectName(QStringLiteral("IDSil1"));
    connect(clear, &QAction::triggered, this, &TFrUsbCokluTom::IDSil1Click);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position relative to its viewport, so the viewport has to do the
    // mapping; mapping from the grid itself would shift the menu by the height of the header.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    return DBGrid1;
}

// Has to follow the making of PageControl1, which is placed in the dialog's layout here.
void TFrUsbCokluTom::buildButtons() {
    geri = NamedControls::button("geri", QStringLiteral("Geri"), this);
    ileri = NamedControls::button("ileri", QStringLiteral("İleri"), this);
    son = NamedControls::button("son", QStringLiteral("Son"), this);
    connect(geri, &QPushButton::clicked, this, &TFrUsbCokluTom::geriClick);
    connect(ileri, &QPushButton::clicked, this, &TFrUsbCokluTom::ileriClick);
    connect(son, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(geri);
    buttons->addWidget(ileri);
    buttons->addSpacing(12);
    buttons->addWidget(son);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    // showState has not run yet, so the first state is set by hand: there is no page to go back
    // to.
    geri->setEnabled(false);
}

void TFrUsbCokluTom::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, and must not start the wizard again.
    if (started_ || event->spontaneous())
        return;
    // Set before the step runs, so a show event that arrives during start() finds the flag already
    // up.
    started_ = true;
    runStep([this] { wizard_->start(); });
}

// The outcome of the run is not looked at: showState follows either way. This is also what gives
// ileri its proper state back after ileriClick has disabled it.
void TFrUsbCokluTom::runStep(const std::function<void()>& step) {
    StandardErrorBox::run(this, step);
    showState();
}

void TFrUsbCokluTom::showState() {
    PageControl1->setCurrentIndex(wizard_->page());
    geri->setEnabled(wizard_->backEnabled());
    ileri->setEnabled(wizard_->nextEnabled());
    showEntries();
}

// Refilling the list loses the current row, so its number is kept and set again. The number is
// kept and not the text: with row 2 current and only two lines left, 2 < 2 fails and no row is
// set. A number of -1, meaning no current row, is skipped too.
void TFrUsbCokluTom::showEntries() {
    const int current = TomList->currentRow();
    TomList->clear();
    TomList->addItems(wizard_->entryTexts());
    if (current >= 0 && current < TomList->count())
        TomList->setCurrentRow(current);
}

// The button is disabled while the probe works, so a second press cannot
// start a second exchange.
void TFrUsbCokluTom::ileriClick() {
    ileri->setEnabled(false);
    runStep([this] {
        // The step has to be read before next(), which may change it. TbTanim is opened only when
        // next() reports success from step 0, and the isOpen() test keeps it from being opened
        // again after going back and forward.
        const bool left = wizard_->step() == 0;
        if (wizard_->next() && left && !TbTanim->isOpen())
            TbTanim->open();
    });
}

void TFrUsbCokluTom::geriClick() {
    runStep([this] { wizard_->back(); });
}

void TFrUsbCokluTom::Button1Click() {
    // With no TOM selected currentRow() is -1, and give() receives that as it is.
    runStep([this] { wizard_->give(TomList->currentRow()); });
}

void TFrUsbCokluTom::Button2Click() {
    // No row is passed: takeBack() does not depend on the selection in the TOM list.
    runStep([this] { wizard_->takeBack(); });
}

void TFrUsbCokluTom::IDSil1Click() {
    runStep([this] { wizard_->clearId(); });
}
