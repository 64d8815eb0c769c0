/*
 * Edits the definitions in TANIMLAR, with their kind, TOMID and photo, next to a grid of all rows.
 * Table signals drive the rest: an insert fills in defaults, a save remembers the kind for the
 * next insert, and scrolling or changed data renews the photo button and counters. Work on the
 * TOMID goes through runTomSteps, which reports failures and counts again afterwards. The search
 * window is shared through the workspace, and what it finds is shown by target_. Buttons and
 * shortcut keys meet in the same actions.
 */
#include "TFrTomTanit.h"

#include "DefinitionFinder.h"
#include "core/TipNames.h"
#include "definitions/DatasetDefinitionTarget.h"
#include "definitions/DefinitionPrompts.h"
#include "definitions/DefinitionTable.h"
#include "definitions/DefinitionValidation.h"
#include "definitions/NewDefinitionDefaults.h"
#include "definitions/TomIdSteps.h"
#include "storage/DatasetTools.h"
#include "storage/TFrZData.h"
#include "ui/components/DatasetFieldBinding.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/DatasetLookupEditor.h"
#include "ui/components/DatasetPictureBox.h"
#include "ui/components/NamedControls.h"
#include "ui/components/StandardErrorBox.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Limits what can be typed; the value itself is bounded separately by the integer range set on the
// edit.
constexpr int SicilLength = 8;
constexpr int PhotoWidth = 120;

// The kinds the window makes (TIP 1 to 4) with their names, for the type
// chooser, made from TipNames so both always agree.
QString tipListSql() {
    // Each kind becomes a select on RDB$DATABASE, Firebird's system table with a single row, and
    // UNION ALL joins the four into one list. The CAST gives every branch the same column type
    // whatever the length of its name.
    QStringList rows;
    for (int tip = 1; tip <= 4; ++tip) {
        QString name = TipName(tip);
        // A quote inside a name would end the SQL literal early, so it is doubled: a'b becomes
        // a''b.
        name.replace(u'\'', QStringLiteral("''"));
        rows << QStringLiteral(
                    "SELECT %1 AS TIP, CAST('%2' AS VARCHAR(25)) AS AD FROM RDB$DATABASE")
                    .arg(tip)
                    .arg(name);
    }
    // The union is wrapped in an outer select so that ORDER BY applies to the whole list.
    return QStringLiteral("SELECT TIP, AD FROM (") + rows.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") ORDER BY TIP");
}

// Computes the TipStr field from a row's TIP, so the grid can show a kind's name without a column
// for it in the table.
QVariant tipText(const QSqlRecord& row) {
    return DefinitionKindName(row.value(QStringLiteral("TIP")));
}

} // namespace

const QString TFrTomTanit::PhotoFilter =
    QStringLiteral("Hepsi (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Resim Dosyası (*.jpg);;"
                   "JPEG Resim Dosyası (*.jpeg);;Bitmap (*.bmp);;Icon (*.ico);;"
                   "Enhanced Metafiles (*.emf);;Metafiles (*.wmf)");

// target_ is built from *TbTanim and *definitions_, so both members must stay declared ahead of
// it. The controls come last, because they bind to TbTanim and open TipListesi, whose SQL and
// connection must be set by then.
TFrTomTanit::TFrTomTanit(QWidget* parent)
    : DataChildWindow(parent), ownPrompt_(this), prompt_(&ownPrompt_),
      definitions_(std::make_unique<DefinitionTable>(*FrZData)),
      TbTanim(new Dataset(Dataset::Kind::Table, this)),
      TipListesi(new Dataset(Dataset::Kind::Query, this)),
      target_(std::make_unique<DatasetDefinitionTarget>(*TbTanim, *definitions_)) {
    setObjectName(QStringLiteral("FrTomTanit"));
    setWindowTitle(QStringLiteral("Tom Tanıtımı"));
    setMinimumWidth(MinimumWidth);
    TbTanim->setObjectName(QStringLiteral("TbTanim"));
    TbTanim->setTableName(QStringLiteral("TANIMLAR"));
    TbTanim->setConnection(FrZData->ZCon());
    // Must keep the name that buildGrid uses for its kind column.
    TbTanim->addCalculatedField(QStringLiteral("TipStr"), tipText);
    TipListesi->setObjectName(QStringLiteral("TipListesi"));
    TipListesi->setSql(tipListSql());
    TipListesi->setConnection(FrZData->ZCon());

    // The defaults need database reads, which can fail, so the handler runs inside the error box.
    connect(TbTanim, &Dataset::afterInsert, this,
            [this] { StandardErrorBox::run(this, [this] { TbTanimAfterInsert(); }); });
    connect(TbTanim, &Dataset::afterPost, this, [this] { TbTanimAfterPost(); });
    // The bool is passed on by reference; a copy would lose the operator's answer.
    connect(TbTanim, &Dataset::beforeDelete, this,
            [this](bool& allow) { TbTanimBeforeDelete(allow); });
    connect(TbTanim, &Dataset::afterDelete, this, [this] { refreshCounters(); });
    // Scrolling renews just what depends on the current row and leaves the TOM count alone, which
    // spares a count for every step through the list.
    connect(TbTanim, &Dataset::afterScroll, this, [this] {
        refreshPhotoButton();
        showRecordCounter();
    });
    // Rows read anew (a refresh, another program's changes) may carry other TOMs.
    connect(TbTanim, &Dataset::dataChanged, this, [this](int row) {
        // A negative row stands for the whole set of rows, so everything is counted anew. A change
        // in a single row can affect at most the photo button here.
        if (row < 0)
            StandardErrorBox::run(this, [this] { refreshCounters(); });
        else
            refreshPhotoButton();
    });
    buildControls();
}

TFrTomTanit::~TFrTomTanit() = default;

// The workspace's value is preferred, so the kind saved last is shared through it; without a
// workspace the window keeps its own. The reference lets callers change the stored value, not a
// copy.
LastPostedTip& TFrTomTanit::lastPostedTip() {
    return workspace() ? workspace()->lastPostedTip() : ownLastPostedTip_;
}

// ---- building ---------------------------------------------------------------

DatasetFieldEdit* TFrTomTanit::addFieldEdit(const char* name, const QString& field, int maxLength) {
    // The window is the parent only at first: adding the edit to a group's layout makes that group
    // its parent.
    auto* edit = new DatasetFieldEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->bind(TbTanim, field);
    return edit;
}

// The four parts of the upper panel share its width: the two groups in the proportion 4 to 3,
// while the photo and counter panels get no stretch. The grid below takes the spare height.
void TFrTomTanit::buildControls() {
    auto* upper = new QWidget(this);
    upper->setObjectName(QStringLiteral("Panel1"));
    auto* upperLayout = new QHBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(buildGeneralGroup(), 4);
    upperLayout->addWidget(buildPrivateGroup(), 3);
    upperLayout->addWidget(buildPhotoPanel());
    upperLayout->addWidget(buildCounterPanel());
    buildGrid();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(DBGrid1, 1);
}

// Makes the edits for number, name, kind and TOMID together with the buttons and keys that act on
// them. The TIP chooser is a binding rather than a plain edit, so its widget has to be fetched for
// the layout.
QGroupBox* TFrTomTanit::buildGeneralGroup() {
    auto* group = new QGroupBox(QStringLiteral("Genel "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(group);

    DatasetFieldEdit* sicil = addFieldEdit("DBEdit1", QStringLiteral("SICIL"), SicilLength);
    // Letters and signs cannot be typed, but the pattern still lets through 0 or an empty text;
    // the range below starts at 1. The edit owns the validator.
    sicil->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), sicil));
    sicil->setIntegerRange(1, DefinitionValidation::LargestSicil);
    DatasetFieldEdit* name =
        addFieldEdit("DBEdit2", QStringLiteral("AD"), DefinitionValidation::AdLength);
    DatasetFieldEdit* tomId =
        addFieldEdit("DBEdit3", QStringLiteral("TOMID"), DefinitionValidation::TomIdLength);
    // The TOMID is not typed by hand; it is changed through the TOM steps, such as clear() behind
    // Button3.
    tomId->setFieldReadOnly(true);
    // The chooser takes its list of kinds when it is made.
    TipListesi->open();
    // The row stores the TIP number, while the chooser shows the AD that tipListSql pairs with it.
    DBValComboBox1 =
        new DatasetFieldBinding(TbTanim, QStringLiteral("TIP"),
                                std::make_shared<DatasetLookupEditor>(
                                    TipListesi, QStringLiteral("TIP"), QStringLiteral("AD")),
                                group);
    QWidget* chooser = DBValComboBox1->widget();
    chooser->setObjectName(QStringLiteral("DBValComboBox1"));
    chooser->setStyleSheet(QStringLiteral("QComboBox { color: red; }"));

    Button1 = NamedControls::button("Button1", QStringLiteral("Tanıt ( F2 )"), group);
    Button2 = NamedControls::button("Button2", QStringLiteral("Bul ( F4 )"), group);
    Button3 = NamedControls::button("Button3", QStringLiteral("Sil"), group);
    auto* ActTomTanit = new QAction(QStringLiteral("Tanıt ( F2 )"), this);
    ActTomTanit->setObjectName(QStringLiteral("ActTomTanit"));
    ActTomTanit->setShortcut(QKeySequence(Qt::Key_F2));
    // The key works while the focus is in this window or one of its children, so F2 and F4 stay
    // free for other windows of the program.
    ActTomTanit->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* ActTomBul = new QAction(QStringLiteral("Bul ( F4 )"), this);
    ActTomBul->setObjectName(QStringLiteral("ActTomBul"));
    ActTomBul->setShortcut(QKeySequence(Qt::Key_F4));
    ActTomBul->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut is active only once its action belongs to a widget; without these two calls the
    // keys would do nothing, though the buttons would still work.
    addAction(ActTomTanit);
    addAction(ActTomBul);
    connect(ActTomTanit, &QAction::triggered, this, [this] { ActTomTanitExecute(); });
    connect(ActTomBul, &QAction::triggered, this, [this] { ActTomBulExecute(); });
    // The buttons trigger the actions instead of calling the handlers, so a click and a key take
    // the same path, and disabling an action stops both.
    connect(Button1, &QPushButton::clicked, ActTomTanit, &QAction::trigger);
    connect(Button2, &QPushButton::clicked, ActTomBul, &QAction::trigger);
    connect(Button3, &QPushButton::clicked, this, &TFrTomTanit::Button3Click);

    grid->addWidget(NamedControls::label("Label1", QStringLiteral("No:"), group), 0, 0);
    grid->addWidget(sicil, 0, 1);
    grid->addWidget(NamedControls::label("Label2", QStringLiteral("İsim :"), group), 1, 0);
    grid->addWidget(name, 1, 1, 1, 3);
    grid->addWidget(NamedControls::label("Label3", QStringLiteral("Tür:"), group), 2, 0);
    grid->addWidget(chooser, 2, 1, 1, 3);
    grid->addWidget(NamedControls::label("Label4", QStringLiteral("ID:"), group), 3, 0);
    grid->addWidget(tomId, 3, 1);
    grid->addWidget(Button3, 3, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    return group;
}

// The length limits come from DefinitionValidation, so the edits and the checks use the same
// numbers.
QGroupBox* TFrTomTanit::buildPrivateGroup() {
    auto* group = new QGroupBox(QStringLiteral("Özel"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(NamedControls::label("Label5", QStringLiteral("Telefon:"), group), 0, 0);
    grid->addWidget(addFieldEdit("DBEdit4", QStringLiteral("TEL"), DefinitionValidation::TelLength),
                    0, 1);
    grid->addWidget(NamedControls::label("Label6", QStringLiteral("Adres:"), group), 1, 0);
    grid->addWidget(
        addFieldEdit("DBEdit5", QStringLiteral("ADRES"), DefinitionValidation::AdresLength), 1, 1);
    grid->addWidget(NamedControls::label("Label7", QStringLiteral("Açıklama:"), group), 2, 0);
    grid->addWidget(
        addFieldEdit("DBEdit6", QStringLiteral("ACIKLAMA"), DefinitionValidation::AciklamaLength),
        2, 1);
    // Row 3 is empty and takes the spare height, which keeps the three edits together at the top.
    grid->setRowStretch(3, 1);
    return group;
}

// Builds the picture, its two buttons and the file dialog. The picture box is bound to FOTO, which
// holds a file path, so it follows the current row by itself.
QWidget* TFrTomTanit::buildPhotoPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    panel->setFixedWidth(PhotoWidth);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 6, 0, 0);
    DBFoto = new DatasetPictureBox(panel);
    DBFoto->setObjectName(QStringLiteral("DBFoto"));
    DBFoto->bind(TbTanim, QStringLiteral("FOTO"));
    BitBtn1 = NamedControls::button("BitBtn1", QStringLiteral("&Ekle..."), panel);
    BitBtn2 = NamedControls::button("BitBtn2", QStringLiteral("Sil"), panel);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrTomTanit::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrTomTanit::BitBtn2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addWidget(DBFoto, 1);
    layout->addLayout(buttons);

    // Made once and kept as a child of the window; BitBtn1Click sets its starting folder at each
    // use.
    OpenPictureDialog1 = new QFileDialog(this, QStringLiteral("Resim Seç.."));
    OpenPictureDialog1->setObjectName(QStringLiteral("OpenPictureDialog1"));
    OpenPictureDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenPictureDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenPictureDialog1->setNameFilter(PhotoFilter);
    // Qt then draws the dialog itself instead of calling the platform's own.
    OpenPictureDialog1->setOption(QFileDialog::DontUseNativeDialog);
    return panel;
}

// Both counters start blank; openDatasets fills them through refreshCounters.
QWidget* TFrTomTanit::buildCounterPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 6, 4, 0);
    QFont bold = font();
    bold.setBold(true);
    LbSayac = NamedControls::label("LbSayac", QString(), panel);
    LbTom = NamedControls::label("LbTom", QString(), panel);
    for (QLabel* counter : {LbSayac, LbTom}) {
        counter->setFont(bold);
        counter->setAlignment(Qt::AlignCenter);
        counter->setFrameShape(QFrame::StyledPanel);
    }
    layout->addWidget(NamedControls::label("Label8", QStringLiteral("Kayıt Sayısı"), panel));
    layout->addWidget(LbSayac);
    layout->addSpacing(8);
    layout->addWidget(NamedControls::label("Label9", QStringLiteral("Kayıtlı TOM Sayısı"), panel));
    layout->addWidget(LbTom);
    layout->addStretch();
    return panel;
}

void TFrTomTanit::buildGrid() {
    DBGrid1 = new DatasetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Wide enough for a whole TOMID, a kind's name and a telephone number; names
    // and addresses are cut with an ellipsis rather than wrapped.
    DBGrid1->setWordWrap(false);
    DBGrid1->showColumn(QStringLiteral("SICIL"), QStringLiteral("No"), 60);
    DBGrid1->showColumn(QStringLiteral("AD"), QStringLiteral("İsim "), 220);
    DBGrid1->showColumn(QStringLiteral("TOMID"), QStringLiteral("ID"), 110);
    // Shows the calculated name instead of the TIP number.
    DBGrid1->showColumn(QStringLiteral("TipStr"), QStringLiteral("Türü"), 130);
    DBGrid1->showColumn(QStringLiteral("TEL"), QStringLiteral("TEL"), 110);
    DBGrid1->showColumn(QStringLiteral("ADRES"), QStringLiteral("Adres"), 220);
    DBGrid1->showColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("ACIKLAMA"), 180);
    DBGrid1->setDataset(TbTanim);
}

// ---- the window's life ------------------------------------------------------

void TFrTomTanit::FormShow() {
    // Runs before the base class's part, so that yearly tables are already attached when the usual
    // showing work begins. Questions go to prompt_, which must be set by then.
    AttachYearlyTables(this, prompt_);
    DataChildWindow::FormShow();
}

// The counters are blank while the table is closed, so they are refreshed after opening.
// TipListesi is not opened here: the chooser needed it during construction.
void TFrTomTanit::openDatasets() {
    TbTanim->open();
    refreshCounters();
}

// The returned function captures this window and must not be called after the window is gone. Its
// argument is ignored, since the search does not depend on the sender.
std::function<void(QObject*)> TFrTomTanit::searchRoutine() {
    return [this](QObject*) { StandardErrorBox::run(this, [this] { searchAndShow(); }); };
}

void TFrTomTanit::searchAndShow() {
    if (!workspace())
        return;
    DefinitionFinder* finder = workspace()->definitionFinder();
    // Covers both a cancelled search (-1) and OK without a row (0). The finder may hold a new
    // SICIL even after a cancel, so the return value decides.
    if (finder->FindDefinition() < 1)
        return;
    // The kind comes first here and the number second, the reverse of VehicleList::moveTo. Both
    // are ints, so the compiler would not notice a swap.
    target_->showDefinition(finder->FoundTip(), finder->FoundSicil());
}

// F9 is the bulk wizard's here: the window claims the key before the main
// window's shortcuts see it, so its F9 refresh does not run.
bool TFrTomTanit::event(QEvent* event) {
    // Qt sends ShortcutOverride before it looks for a matching shortcut. Accepting it makes the
    // key arrive as an ordinary key press, which keyPressEvent then handles. F9 together with a
    // modifier is not claimed.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F9 && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return DataChildWindow::event(event);
}

void TFrTomTanit::keyPressEvent(QKeyEvent* event) {
    // The condition must stay the same as in event(): a key claimed there but not handled here
    // would lose its shortcut and start nothing.
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        CokluTomExecute();
        return;
    }
    DataChildWindow::keyPressEvent(event);
}

// ---- the table's events -----------------------------------------------------

void TFrTomTanit::TbTanimAfterInsert() {
    // Takes the kind saved last into account, so entering several definitions of one kind in a row
    // needs less typing. The signal comes after the insert, so the values below go into the new
    // row and can still be changed before it is saved.
    const DefinitionRecord defaults = NewDefinitionDefaults::make(*definitions_, lastPostedTip());
    TbTanim->setFieldValue(QStringLiteral("SICIL"), defaults.sicil);
    TbTanim->setFieldValue(QStringLiteral("TIP"), defaults.tip);
    TbTanim->setFieldValue(QStringLiteral("AD"), defaults.ad);
}

void TFrTomTanit::TbTanimAfterPost() {
    // A row saved without a kind leaves the remembered one unchanged. TIP is read as a double and
    // rounded, so 4.0 is remembered as 4.
    const QVariant tip = TbTanim->fieldValue(QStringLiteral("TIP"));
    if (!tip.isNull())
        lastPostedTip().remember(qRound(tip.toDouble()));
    // Comes after the kind is remembered, so a failing count cannot prevent that.
    StandardErrorBox::run(this, [this] { refreshCounters(); });
}

void TFrTomTanit::TbTanimBeforeDelete(bool& allow) {
    allow = DefinitionPrompts::confirmDeletion(*prompt_);
}

// The order of the tests matters: the field is read only when the table is open and has a current
// row. A path made of blanks counts as no photo and disables the button.
void TFrTomTanit::refreshPhotoButton() {
    const bool hasPhoto =
        TbTanim->isOpen() && TbTanim->recNo() >= 0 &&
        !TbTanim->fieldValue(QStringLiteral("FOTO")).toString().trimmed().isEmpty();
    BitBtn2->setEnabled(hasPhoto);
}

void TFrTomTanit::showRecordCounter() {
    // recNo counts from 0 and the label from 1: recNo 2 among 120 rows reads "3/ 120". A recNo of
    // -1 gives 0, which suits an empty table.
    LbSayac->setText(
        TbTanim->isOpen()
            ? QStringLiteral("%1/ %2").arg(TbTanim->recNo() + 1).arg(TbTanim->recordCount())
            : QString());
}

// The TOM count is read from TANIMLAR itself; moving between rows does not
// change it, so only showing, saving, deleting and the TOM steps count anew.
void TFrTomTanit::refreshCounters() {
    // The first two calls use the dataset alone. The count below asks definitions_ and can fail,
    // so it comes last and the rest is already up to date if it throws.
    refreshPhotoButton();
    showRecordCounter();
    LbTom->setText(TbTanim->isOpen() ? QString::number(definitions_->tomCount()) : QString());
}

// ---- TOMID and photo --------------------------------------------------------

std::optional<TomIdOutcome>
TFrTomTanit::runTomSteps(const std::function<TomIdOutcome(TomIdSteps&)>& step) {
    // Stays empty when the step throws, which lets a caller tell a failure from an outcome the
    // step returned.
    std::optional<TomIdOutcome> outcome;
    StandardErrorBox::run(this, [&] {
        // Lives just for this one step, so the callback must not keep the reference it is given.
        TomIdSteps steps(*definitions_, *target_, *prompt_, probeLink());
        outcome = step(steps);
    });
    // A separate run, so the counters are renewed even after a failed step, which may have changed
    // something before it stopped.
    StandardErrorBox::run(this, [this] { refreshCounters(); });
    return outcome;
}

void TFrTomTanit::Button3Click() {
    // The outcome is not used here; the counters have been renewed by the time this returns.
    runTomSteps([](TomIdSteps& steps) { return steps.clear(); });
}

void TFrTomTanit::BitBtn1Click() {
    // Set at each click, so the dialog starts in the current working folder rather than where it
    // was left.
    OpenPictureDialog1->setDirectory(QDir::currentPath());
    // The list is tested before constFirst, which requires at least one entry.
    if (OpenPictureDialog1->exec() != QDialog::Accepted ||
        OpenPictureDialog1->selectedFiles().isEmpty())
        return;
    setPhoto(OpenPictureDialog1->selectedFiles().constFirst());
}

// Kept apart from the file dialog, so a photo can be set from a path without showing it.
void TFrTomTanit::setPhoto(const QString& file) {
    StandardErrorBox::run(this, [this, &file] {
        // Stores the path and not the picture. It is made absolute so that it still leads to the
        // file when the working folder changes: photo.jpg chosen in /data is stored as
        // /data/photo.jpg. The row is not posted here.
        TbTanim->setFieldValue(QStringLiteral("FOTO"), QFileInfo(file).absoluteFilePath());
    });
}

void TFrTomTanit::BitBtn2Click() {
    // No is passed as the preset answer, and anything but Yes leaves the row alone. Clearing FOTO
    // removes the path from the row; the picture file itself is not touched.
    if (prompt_->ask(QStringLiteral("Bu personele ait resim silinecek!!!\n Emin misiniz?"),
                     QStringLiteral("Silme"), PromptIcon::Warning, PromptButtons::YesNo,
                     PromptAnswer::No) != PromptAnswer::Yes)
        return;
    StandardErrorBox::run(this,
                          [this] { TbTanim->setFieldValue(QStringLiteral("FOTO"), QString()); });
}
