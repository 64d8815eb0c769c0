/*
 * Builds a window with two edits above a grid, both bound to one table, so the edits show and
 * change the row current in the grid. A Layout carries the caption, table, number field and
 * labels, which lets a derived window reuse everything over another table. The table is made and
 * named before the controls bind to it, and it is not opened here.
 */
#include "TFrGuzergah.h"

#include "storage/TFrZData.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The number edit takes at most seven characters; the number columns are
// SMALLINT.
constexpr int NumberLength = 7;
// The largest SMALLINT. The length limit does not replace it: 40000 has five characters and fits
// the edit, yet lies outside the range given to setIntegerRange.
constexpr qint64 LargestNumber = 32767;

} // namespace

// Delegates to the protected constructor, so both kinds of window are set up by the same code.
TFrGuzergah::TFrGuzergah(QWidget* parent)
    : TFrGuzergah(parent, Layout{QStringLiteral("Güzergah Tanımlar"), QStringLiteral("GUZERGAH"),
                                 QStringLiteral("GNO"), QStringLiteral("Güzergah :"),
                                 QStringLiteral("Ad")}) {}

// The dataset is a child of the window and is freed with it. `layout` is needed only during
// construction; nothing keeps a reference to it.
TFrGuzergah::TFrGuzergah(QWidget* parent, const Layout& layout)
    : DataChildWindow(parent), table_(new Dataset(Dataset::Kind::Table, this)) {
    table_->setObjectName(QStringLiteral("Table1"));
    table_->setTag(0);
    table_->setTableName(layout.tableName);
    if (FrZData)
        table_->setConnection(FrZData->ZCon());
    setWindowTitle(layout.caption);
    buildControls(layout);
}

// Number and name are bound to the same dataset as the grid, so no code has to carry values
// between them. panelLayout_ is kept for addBesideEdits.
void TFrGuzergah::buildControls(const Layout& layout) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panelLayout_ = new QGridLayout(panel);
    auto* numberLabel = new QLabel(QStringLiteral("No :"), panel);
    numberLabel->setObjectName(QStringLiteral("Label1"));
    auto* nameLabel = new QLabel(layout.nameLabel, panel);
    nameLabel->setObjectName(QStringLiteral("Label2"));

    numberEdit_ = new DatasetFieldEdit(panel);
    numberEdit_->setObjectName(QStringLiteral("DBEdit1"));
    numberEdit_->setMaxLength(NumberLength);
    numberEdit_->setIntegerRange(0, LargestNumber);
    numberEdit_->bind(table_, layout.numberField);
    nameEdit_ = new DatasetFieldEdit(panel);
    nameEdit_->setObjectName(QStringLiteral("DBEdit2"));
    nameEdit_->bind(table_, QStringLiteral("AD"));
    numberLabel->setBuddy(numberEdit_);
    nameLabel->setBuddy(nameEdit_);

    panelLayout_->addWidget(numberLabel, 0, 0);
    panelLayout_->addWidget(nameLabel, 0, 1);
    panelLayout_->addWidget(numberEdit_, 1, 0);
    panelLayout_->addWidget(nameEdit_, 1, 1);
    panelLayout_->setColumnStretch(1, 1);

    grid_ = new DatasetGrid(this);
    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->showColumn(layout.numberField, QStringLiteral("No"));
    grid_->showColumn(QStringLiteral("AD"), layout.nameTitle);
    grid_->setDataset(table_);

    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->addWidget(panel);
    windowLayout->addWidget(grid_, 1);
}

// Row 1 holds the edits, and columnCount is the first free column: 2 after construction, then 3
// for a second widget. A derived class must call this after the base constructor, which makes the
// layout.
void TFrGuzergah::addBesideEdits(QWidget* widget) {
    panelLayout_->addWidget(widget, 1, panelLayout_->columnCount());
}
