/*
 * Finds a tour by part of its name or number and remembers the TURNO of the row current at
 * closing. The SQL is set once; typing changes only search_, and reopening the result applies it
 * through the row filter. Every showing reads the tours again, and every closing takes the number
 * and then closes the result. Callers therefore read foundTurNo after the dialog has returned.
 */
#include "TFrBulTur.h"

#include "storage/Dataset.h"
#include "storage/TFrZData.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/DatasetMaskedEditor.h"
#include "ui/components/DatasetRowKeys.h"
#include "ui/components/SearchDialogLayout.h"
#include "ui/components/StandardErrorBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TFrBulTur::TFrBulTur(QWidget* parent)
    : QDialog(parent), result_(new Dataset(Dataset::Kind::Query, this)) {
    setObjectName(QStringLiteral("FrBulTur"));
    setWindowTitle(QStringLiteral("Tur Arama"));
    result_->setObjectName(QStringLiteral("Query1"));
    if (FrZData)
        result_->setConnection(FrZData->ZCon());
    // Fixed for the life of the window, which is why runQuery only closes and opens the result.
    result_->setSql(TourSearch::selectText());
    // Called with the rows of the result; it looks at search_ as it is then, so new text takes
    // effect at the next opening.
    result_->setRowFilter([this](const QSqlRecord& row) { return search_.matches(row); });
    buildControls();
    resize(880, 380);
}

void TFrBulTur::buildControls() {
    auto* textLabel = new QLabel(QStringLiteral("Aranan Bilgi  :"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Routes the text box's keys through eventFilter, so the row can be moved without leaving the
    // box.
    Edit1->installEventFilter(this);
    textLabel->setBuddy(Edit1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(textLabel);
    searchRow->addWidget(Edit1, 1);

    // Comes before the shared layout is built, since that needs the finished grid.
    buildGrid();

    const SearchDialogLayout::Buttons buttons = SearchDialogLayout::build(this, searchRow, DBGrid1);
    BitBtn1 = buttons.ok;
    BitBtn2 = buttons.cancel;
    connect(Edit1, &QLineEdit::textChanged, this, &TFrBulTur::Edit1Change);
}

void TFrBulTur::buildGrid() {
    DBGrid1 = new DatasetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->showColumn(QStringLiteral("TURNO"), QStringLiteral("TURNO"), 60);
    DBGrid1->showColumn(QStringLiteral("AD"), QStringLiteral("Tur İsim"), 130);
    DBGrid1->showColumn(QStringLiteral("TBASMAX"), QStringLiteral("En Geç Başlama"), 120);
    DBGrid1->showColumn(QStringLiteral("TBASMIN"), QStringLiteral("En Erken Başlama"), 130);
    DBGrid1->showColumn(QStringLiteral("TSUREMIN"), QStringLiteral("En Az Süre"), 90);
    DBGrid1->showColumn(QStringLiteral("TSUREMAX"), QStringLiteral("En Fazla Süre"), 105);
    DBGrid1->showColumn(QStringLiteral("NMAX"), QStringLiteral("Nokta Sayısı"), 100);
    DBGrid1->showColumn(QStringLiteral("SIRALI"), QStringLiteral("SIRALI"), 60);
    // The durations read as the tour window shows them: hours and minutes.
    const auto time = std::make_shared<DatasetMaskedEditor>(DatasetMaskedEditor::Kind::Time);
    // One editor object formats these four columns; a change to it shows in the start times as
    // well as in the durations.
    for (const char* column : {"TBASMAX", "TBASMIN", "TSUREMIN", "TSUREMAX"})
        DBGrid1->setCellEditor(QLatin1String(column), time);
    DBGrid1->setDataset(result_);
    // A double click counts as OK: accept leads to done, which records the row.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
}

void TFrBulTur::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    StandardErrorBox::run(this, [this] { FormShow(); });
}

// Centred on the screen; the result is the last search's, read again.
void TFrBulTur::FormShow() {
    // Takes the middle of the usable screen area less half the window. With an area of 1920 by
    // 1040 from 0,0 and a window of 880 by 380, the centres are 959,519 and 439,189, so the window
    // moves to 520,330.
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center());
    // Needed at every showing, because FormClose left the result closed.
    runQuery();
    Edit1->setFocus();
}

// search_ must hold the new text before the result reopens, as the row filter reads it from there.
void TFrBulTur::Edit1Change() {
    search_.setText(Edit1->text());
    StandardErrorBox::run(this, [this] { runQuery(); });
}

void TFrBulTur::runQuery() {
    result_->close();
    result_->open();
}

// Only key presses of the text box are examined; true means the key moved the grid's row and is
// not typed.
bool TFrBulTur::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return DatasetRowKeys::move(DBGrid1, static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

// The number is taken before QDialog::done ends exec and signals the finish, so whoever waits for
// either finds it in place. Cancelling passes here too and also stores a number, so callers must
// look at the dialog's result as well.
void TFrBulTur::done(int result) {
    FormClose();
    QDialog::done(result);
}

// The text stays in the box for the next showing.
void TFrBulTur::FormClose() {
    // Cleared first, so that closing on an empty result does not leave the previous search's tour
    // behind. The row must be read before the close below.
    foundTurNo_.reset();
    if (result_->isOpen() && result_->recNo() >= 0)
        foundTurNo_ = result_->fieldValue(QStringLiteral("TURNO")).toInt();
    result_->close();
}
