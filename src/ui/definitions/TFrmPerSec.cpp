/*
 * Lets the operator move definitions from a searchable list on the left into the stored picks of
 * table SEC on the right. DefinitionSelection holds the kind and search text, supplies the SQL and
 * row filter of the left list, and does the writing; the dialog feeds it and reloads the datasets
 * afterwards. The taking buttons, the double click and the pop-up menu all end in transferRows,
 * differing only in the rows they pass. setKind is meant to come before showing, as FormShow then
 * runs the query with the kind already set.
 */
#include "TFrmPerSec.h"

#include "core/AppError.h"
#include "core/TipNames.h"
#include "storage/Dataset.h"
#include "storage/TFrZData.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/DatasetRowKeys.h"
#include "ui/components/StandardErrorBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QVBoxLayout>

namespace {

const QString KindField = QStringLiteral("TipStr");

// While a transfer runs its button stays down and neither list redraws; all
// three come back however the transfer ends.
class TransferScope {
public:
    TransferScope(QPushButton* button, QList<QWidget*> lists)
        : button_(button), lists_(std::move(lists)) {
        button_->setEnabled(false);
        for (QWidget* list : lists_)
            list->setUpdatesEnabled(false);
    }
    // Switches everything on outright and does not restore an earlier state, so two scopes must
    // not overlap on the same widgets: the inner one would release them too soon.
    ~TransferScope() {
        for (QWidget* list : lists_)
            list->setUpdatesEnabled(true);
        button_->setEnabled(true);
    }
    // A copy would release the button and lists when it is destroyed, while the transfer is still
    // running.
    TransferScope(const TransferScope&) = delete;
    TransferScope& operator=(const TransferScope&) = delete;

private:
    QPushButton* button_;
    QList<QWidget*> lists_;
};

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text,
                        const QString& hint = QString()) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // A dialog's push buttons are auto-default otherwise, and Enter in the search field would
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TFrmPerSec::TFrmPerSec(QWidget* parent) : QDialog(parent), ownPrompt_(this), prompt_(&ownPrompt_) {
    // Checked before anything else because the selection and both datasets dereference FrZData.
    if (!FrZData)
        throw AppError(QStringLiteral("Veritabanı bağlantısı yok."));
    setObjectName(QStringLiteral("FrmPerSec"));
    setWindowTitle(QStringLiteral("Seçim"));
    selection_ = std::make_unique<DefinitionSelection>(*FrZData);
    // The datasets come first: the grids made in buildControls are bound to them.
    buildDatasets();
    buildControls();
    resize(900, 480);
}

TFrmPerSec::~TFrmPerSec() = default;

void TFrmPerSec::buildDatasets() {
    PerQuery_ = new Dataset(Dataset::Kind::Query, this);
    PerQuery_->setObjectName(QStringLiteral("PerQuery"));
    PerQuery_->setConnection(FrZData->ZCon());
    // Rows are narrowed twice, by the SQL text from offeredSelectText() and then row by row
    // through offers(). Both ask selection_, so it must be up to date before the query is opened.
    PerQuery_->setRowFilter([this](const QSqlRecord& row) { return selection_->offers(row); });
    PerQuery_->addCalculatedField(
        KindField, [this](const QSqlRecord& row) { return PerQueryCalcFields(row); });
    TbSecilen_ = new Dataset(Dataset::Kind::Table, this);
    TbSecilen_->setObjectName(QStringLiteral("TbSecilen"));
    TbSecilen_->setConnection(FrZData->ZCon());
    TbSecilen_->setTableName(QStringLiteral("SEC"));
    // OTOSIRA is also the field Button4Click reads to tell which pick to remove.
    TbSecilen_->setSort(QStringLiteral("OTOSIRA"));
}

void TFrmPerSec::buildControls() {
    auto* textLabel = new QLabel(QStringLiteral("Aranan metin :"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The filter sees key presses before the line edit does, which lets Edit1KeyDown move the left
    // list while the focus stays in the search field.
    Edit1->installEventFilter(this);
    textLabel->setBuddy(Edit1);
    auto* pickedLabel = new QLabel(QStringLiteral("Seçilenler:"), this);
    buildLeftGrid();
    buildRightGrid();
    // Possible only after buildRightGrid, since DBGrid2 is null before it.
    pickedLabel->setBuddy(DBGrid2);

    Button2 = makeButton(this, "Button2", QStringLiteral(">"), QStringLiteral("Seçilenleri Al"));
    Button1 = makeButton(this, "Button1", QStringLiteral(">>"), QStringLiteral("Tümünü al"));
    Button4 = makeButton(this, "Button4", QStringLiteral("<"), QStringLiteral("Seçileni sil"));
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* button : {Button2, Button1, Button4}) {
        button->setFixedWidth(40);
        middle->addWidget(button);
    }
    middle->addStretch(1);

    auto* lists = new QGridLayout;
    lists->addWidget(textLabel, 0, 0);
    lists->addWidget(Edit1, 0, 1);
    lists->addWidget(pickedLabel, 0, 3);
    lists->addWidget(DBGrid1, 1, 0, 1, 2);
    lists->addLayout(middle, 1, 2);
    lists->addWidget(DBGrid2, 1, 3);
    // Column 1 holds the search field and most of the left grid, column 3 the picks; they share
    // spare width 3 to 1.
    lists->setColumnStretch(1, 3);
    lists->setColumnStretch(3, 1);

    BitBtn3 = makeButton(this, "BitBtn3", QStringLiteral("&Temizle"));
    BitBtn2 = makeButton(this, "BitBtn2", QStringLiteral("Vazgeç"));
    BitBtn1 = makeButton(this, "BitBtn1", QStringLiteral("Tamam"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Needs DBGrid1, whose context menu request is connected there.
    buildPopupMenu();
    connect(Edit1, &QLineEdit::textChanged, this, &TFrmPerSec::Edit1Change);
    connect(Button2, &QPushButton::clicked, this, &TFrmPerSec::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFrmPerSec::Button1Click);
    connect(Button4, &QPushButton::clicked, this, &TFrmPerSec::Button4Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmPerSec::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPerSec::buildLeftGrid() {
    DBGrid1 = new DatasetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->showColumn(QStringLiteral("SICIL"), QStringLiteral("NO"), 37);
    DBGrid1->showColumn(QStringLiteral("AD"), QStringLiteral("İsim"), 130);
    DBGrid1->showColumn(KindField, QStringLiteral("Tür"), 112);
    DBGrid1->showColumn(QStringLiteral("TOMID"), QStringLiteral("ID"));
    DBGrid1->showColumn(QStringLiteral("TEL"), QStringLiteral("Tel"));
    DBGrid1->showColumn(QStringLiteral("ADRES"), QStringLiteral("Adres"));
    DBGrid1->showColumn(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    DBGrid1->setSeveralRowsSelectable(true);
    // One line per definition: a long kind name is cut, not wrapped.
    DBGrid1->setWordWrap(false);
    // Columns can be dragged, so the first one shown need not stay SICIL; Aktar1Click depends on
    // which one it is.
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->setDataset(PerQuery_);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Goes the same way as the ">" button, so it takes the selected rows and not a row named by
    // the click.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrmPerSec::Button2Click);
}

void TFrmPerSec::buildRightGrid() {
    DBGrid2 = new DatasetGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setWordWrap(false);
    DBGrid2->setMinimumWidth(220);
    DBGrid2->showColumn(QStringLiteral("SNO"), QStringLiteral("NO"), 37);
    DBGrid2->showColumn(QStringLiteral("ISIM"), QStringLiteral("ISIM"));
    DBGrid2->setDataset(TbSecilen_);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TFrmPerSec::Button4Click);
}

void TFrmPerSec::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Aktar1 = PopupMenu1->addAction(QStringLiteral("Aktar"));
    Aktar1->setObjectName(QStringLiteral("Aktar1"));
    TumunuAl1 = PopupMenu1->addAction(QStringLiteral("Tümünü Al"));
    TumunuAl1->setObjectName(QStringLiteral("TumunuAl1"));
    connect(Aktar1, &QAction::triggered, this, &TFrmPerSec::Aktar1Click);
    connect(TumunuAl1, &QAction::triggered, this, &TFrmPerSec::Button1Click);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
}

// Before the first showing PerQuery is closed, so only the kind and the filter of the picks are
// set, and FormShow runs the query later. If the query is already open it is run again at once, so
// that both lists agree on the kind.
void TFrmPerSec::setKind(std::optional<int> tip) {
    selection_->setKind(tip);
    StandardErrorBox::run(this, [this, tip] {
        // Tests whether a kind was given, not its value: a kind of 0 still filters, and only an
        // empty optional shows every kind.
        if (tip)
            TbSecilen_->setFilter(QStringLiteral("TIP"), *tip);
        else
            TbSecilen_->clearFilter();
        if (PerQuery_->isOpen())
            runQuery();
    });
}

void TFrmPerSec::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    StandardErrorBox::run(this, [this] { FormShow(); });
}

// Every showing starts with the whole narrowed list and the picks read anew.
void TFrmPerSec::FormShow() {
    {
        // Clearing the field would otherwise emit textChanged and run the query through
        // Edit1Change, in addition to the run at the end of this method.
        const QSignalBlocker quiet(Edit1);
        Edit1->clear();
    }
    Edit1->setFocus();
    // With the signal blocked nothing else tells selection_ that the text is gone; without this
    // line the query would still use the last search.
    selection_->setText(QString());
    reopenPicks();
    runQuery();
}

// Runs on each change of the text, so the list narrows while typing. The text has to reach
// selection_ first, because runQuery builds its SQL from there.
void TFrmPerSec::Edit1Change() {
    selection_->setText(Edit1->text());
    StandardErrorBox::run(this, [this] { runQuery(); });
}

// Builds the left list anew from the kind and text that selection_ holds at this moment; callers
// change those first. The dataset is closed before its SQL is replaced.
void TFrmPerSec::runQuery() {
    PerQuery_->close();
    PerQuery_->setSql(selection_->offeredSelectText());
    PerQuery_->open();
}

void TFrmPerSec::reopenPicks() {
    TbSecilen_->close();
    TbSecilen_->open();
}

QVariant TFrmPerSec::PerQueryCalcFields(const QSqlRecord& row) const {
    return DefinitionKindName(row.value(QStringLiteral("TIP")));
}

bool TFrmPerSec::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from Edit1. Keys that move() does not handle give false and
    // reach the field as ordinary typing.
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return Edit1KeyDown(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool TFrmPerSec::Edit1KeyDown(const QKeyEvent* event) {
    return DatasetRowKeys::move(DBGrid1, event->key());
}

void TFrmPerSec::Button2Click() {
    // With no row selected the list is empty; the transfer is still called, with no definitions,
    // and the picks are read again.
    transferRows(Button2, DBGrid1->selectedRows());
}

void TFrmPerSec::Button1Click() {
    if (!DefinitionSelection::confirmTakingAll(*prompt_))
        return;
    // Takes the rows by position and ignores the selection: three records give 0, 1 and 2.
    QList<int> rows;
    for (int row = 0; row < PerQuery_->recordCount(); ++row)
        rows.append(row);
    transferRows(Button1, rows);
}

// The run of neighbouring rows that show the current row's text in the first
// column: with the columns as they were built that is the number, so the
// current row alone unless a neighbour shares it.
void TFrmPerSec::Aktar1Click() {
    // With first column texts 5, 7, 7, 9 and the second 7 current, the run is rows 1 and 2.
    const QList<int> run =
        DefinitionSelection::neighbourRun(firstColumnTexts(), PerQuery_->recNo());
    // The menu entry has no button of its own, so the ">" button is the one held down.
    transferRows(Button2, run);
}

QStringList TFrmPerSec::firstColumnTexts() const {
    QStringList texts;
    const QStringList shown = DBGrid1->visibleFields();
    if (shown.isEmpty())
        return texts;
    // The grid's model is addressed by the field's position in the dataset, which differs from the
    // position on screen once columns are moved or hidden.
    const int column = PerQuery_->fieldIndex(shown.first());
    const QAbstractItemModel* model = DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(DBGrid1->cellDelegate()->displayText(model->index(row, column).data(),
                                                          DBGrid1->locale()));
    return texts;
}

void TFrmPerSec::transferRows(QPushButton* button, const QList<int>& rows) {
    // The definitions are copied out before the transfer starts, so what is written no longer
    // depends on the position or contents of the list.
    QList<QSqlRecord> definitions;
    for (int row : rows)
        definitions.append(definitionAt(row));
    const int remembered = PerQuery_->recNo();
    DefinitionSelection::Transfer result;
    // `shown` tells whether the run went through. A failure that transfer() reports in its result
    // is shown only then, so one failed run does not bring up two messages.
    const bool shown = StandardErrorBox::run(this, [&] {
        // Both scopes end with this block, the busy state first and then the held widgets, so the
        // button and lists work again before the error below is shown.
        const TransferScope held(button, {DBGrid1, DBGrid2});
        const BusyScope busy(*prompt_);
        result = selection_->transfer(definitions);
        // The picks as stored, also when the transfer stopped half-way.
        TbSecilen_->refresh();
        // The current row is put back only if it still exists: with four rows, 0 to 3 are
        // accepted, while 4 or a negative number is left alone.
        if (remembered >= 0 && remembered < PerQuery_->recordCount())
            PerQuery_->setRecNo(remembered);
    });
    if (shown && result.failed())
        StandardErrorBox::show(this, result.error);
}

// Makes a record of just the three fields handed to transfer(); a further field needed there would
// have to be added to this list.
QSqlRecord TFrmPerSec::definitionAt(int row) const {
    QSqlRecord record;
    for (const QString& name :
         {QStringLiteral("TIP"), QStringLiteral("SICIL"), QStringLiteral("AD")}) {
        QSqlField field(name);
        field.setValue(PerQuery_->value(row, name));
        record.append(field);
    }
    return record;
}

void TFrmPerSec::Button4Click() {
    StandardErrorBox::run(this, [this] {
        // Without a current pick there are no field values to identify one by, so an empty list
        // ends the step quietly.
        if (TbSecilen_->isEmpty())
            return;
        DefinitionSelection::Pick pick;
        pick.otosira = TbSecilen_->fieldValue(QStringLiteral("OTOSIRA")).toInt();
        // KAYITNO is read as a double and rounded to the nearest whole number, so 41.9999 gives 42
        // where plain truncation would give 41.
        pick.kayitno = qRound64(TbSecilen_->fieldValue(QStringLiteral("KAYITNO")).toDouble());
        selection_->removePick(pick);
        TbSecilen_->refresh();
    });
}

void TFrmPerSec::BitBtn3Click() {
    if (!DefinitionSelection::confirmClearing(*prompt_))
        return;
    StandardErrorBox::run(this, [this] {
        // The picks stay closed while clearAll() works on them, and opening them afterwards reads
        // what the table then holds. The left list is not queried again.
        TbSecilen_->close();
        selection_->clearAll();
        TbSecilen_->open();
    });
}
