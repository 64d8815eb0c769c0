/*
 * Searches definitions as the operator types and reports the row that is current. The chosen field
 * and the text go into search_, which supplies the SQL and also tests the rows through the
 * dataset's row filter; runQuery then reopens the result. The first showing fills the field list
 * and runs the first query, while later ones reuse what is there. The result stays open after
 * closing, because currentDefinition is read once the dialog has returned.
 */
#include "TFrBul.h"

#include "storage/Dataset.h"
#include "storage/TFrZData.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/DatasetRowKeys.h"
#include "ui/components/SearchDialogLayout.h"
#include "ui/components/StandardErrorBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Column widths of the result; the others take the grid's default.
int columnWidth(const QString& column) {
    if (column == QLatin1String("TIP"))
        return 40;
    if (column == QLatin1String("TOMID"))
        return 90;
    if (column == QLatin1String("AD") || column == QLatin1String("ADRES") ||
        column == QLatin1String("ACIKLAMA"))
        return 150;
    return 0;
}

} // namespace

TFrBul::TFrBul(QWidget* parent)
    : QDialog(parent), result_(new Dataset(Dataset::Kind::Query, this)) {
    setObjectName(QStringLiteral("FrBul"));
    setWindowTitle(QStringLiteral("Kayıt Arama"));
    result_->setObjectName(QStringLiteral("Query1"));
    if (FrZData)
        result_->setConnection(FrZData->ZCon());
    // The filter reads search_ at the moment it is called, so it need not be installed again when
    // the field or text changes; reopening the result is enough.
    result_->setRowFilter([this](const QSqlRecord& row) { return search_.matches(row); });
    buildControls();
    resize(840, 420);
}

void TFrBul::buildControls() {
    auto* fieldLabel = new QLabel(QStringLiteral("Aranan  Saha :"), this);
    ArananSahalar = new QComboBox(this);
    ArananSahalar->setObjectName(QStringLiteral("ArananSahalar"));
    fieldLabel->setBuddy(ArananSahalar);
    auto* textLabel = new QLabel(QStringLiteral("Aranan Bilgi  :"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Lets this window see the keys before the text box does, which Edit1KeyDown needs to move the
    // row while the focus stays in the box.
    Edit1->installEventFilter(this);
    textLabel->setBuddy(Edit1);

    auto* searchRow = new QGridLayout;
    searchRow->addWidget(fieldLabel, 0, 0);
    searchRow->addWidget(ArananSahalar, 0, 1);
    searchRow->addWidget(textLabel, 1, 0);
    searchRow->addWidget(Edit1, 1, 1);
    searchRow->setColumnStretch(1, 1);

    // The grid must exist before SearchDialogLayout::build, which places it between the search row
    // and the buttons.
    buildGrid();

    const SearchDialogLayout::Buttons buttons = SearchDialogLayout::build(this, searchRow, DBGrid1);
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;

    connect(ArananSahalar, &QComboBox::currentTextChanged, this, &TFrBul::ArananSahalarChange);
    connect(Edit1, &QLineEdit::textChanged, this, &TFrBul::Edit1Change);
}

void TFrBul::buildGrid() {
    DBGrid1 = new DatasetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The columns follow DefinitionSearch::fields, so a field added there appears in the grid
    // without a change here; a width of 0 leaves it at the default.
    for (const DefinitionSearch::Field& field : DefinitionSearch::fields())
        DBGrid1->showColumn(field.column, field.label, columnWidth(field.column));
    DBGrid1->setDataset(result_);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TFrBul::DBGrid1DblClick);
}

void TFrBul::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    StandardErrorBox::run(this, [this] { FormShow(); });
}

// Later showings find everything as the last one left it; only a result that
// was closed meanwhile (the data folder changed) is read again.
void TFrBul::FormShow() {
    Edit1->setFocus();
    // An open result is kept untouched, with its current row.
    if (shownBefore_) {
        if (!result_->isOpen())
            runQuery();
        return;
    }
    shownBefore_ = true;
    // Filling an empty combo box selects its first item and signals a change. Unblocked, that
    // would overwrite search_'s label before findText reads it and run extra queries. The explicit
    // call below then runs the query once.
    const QSignalBlocker quiet(ArananSahalar);
    ArananSahalar->addItems(DefinitionSearch::sortedLabels());
    // findText gives -1 for a label that is not in the list; qMax turns that into the first entry.
    ArananSahalar->setCurrentIndex(qMax(0, ArananSahalar->findText(search_.label())));
    ArananSahalarChange();
}

void TFrBul::ArananSahalarChange() {
    search_.setLabel(ArananSahalar->currentText());
    StandardErrorBox::run(this, [this] { runQuery(); });
}

// Runs at each change of the text, so typing "abc" letter by letter reads the result three times.
void TFrBul::Edit1Change() {
    search_.setText(Edit1->text());
    StandardErrorBox::run(this, [this] { runQuery(); });
}

// The old result is closed before its SQL is replaced. The searched column moves to the front
// last, so a failed opening leaves the column order as it was.
void TFrBul::runQuery() {
    result_->close();
    result_->setSql(search_.selectText());
    result_->open();
    DBGrid1->moveColumnFirst(search_.column());
}

// Returning true keeps the key from the text box; a key that moves no row returns false and is
// typed as usual.
bool TFrBul::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return Edit1KeyDown(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool TFrBul::Edit1KeyDown(const QKeyEvent* event) {
    return DatasetRowKeys::move(DBGrid1, event->key());
}

void TFrBul::DBGrid1DblClick() {
    accept();
}

// A closed or empty result gives nothing, so fieldValue is not asked without a row. SICIL is read
// as a double and rounded, not cut: 11.9999999 gives 12, where a plain conversion to int would
// give 11.
std::optional<TFrBul::Definition> TFrBul::currentDefinition() const {
    if (!result_->isOpen() || result_->recNo() < 0)
        return std::nullopt;
    return Definition{int(std::llround(result_->fieldValue(QStringLiteral("SICIL")).toDouble())),
                      result_->fieldValue(QStringLiteral("TIP")).toInt()};
}
