/*
 * Shows a dataset's model through a proxy with titles and keeps the current row of the view and of
 * the dataset equal. followDataset moves the selection after the dataset, followSelection moves
 * the dataset after the selection, and following_ keeps the first from setting off the second.
 * showColumn records fields, titles and widths, which applyColumns lays on the header again after
 * each reset of the proxy. Drawing and editing of cells go through the delegate.
 */
#include "DatasetGrid.h"

#include "DatasetColumnTitles.h"
#include "StandardErrorBox.h"
#include "storage/Dataset.h"

#include <QHeaderView>

DatasetGrid::DatasetGrid(QWidget* parent)
    : QTableView(parent), titles_(new DatasetColumnTitles(this)),
      delegate_(new DatasetGridDelegate(this)) {
    setItemDelegate(delegate_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // The selection model connected below exists only once a model is set. setDataset later
    // changes just the proxy's source, so that connection lasts.
    setModel(titles_);
    connect(titles_, &QAbstractItemModel::modelReset, this, &DatasetGrid::applyColumns);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { followSelection(current); });
    // Queued: the refusal is found while the view commits the editor's value.
    connect(
        delegate_, &DatasetGridDelegate::valueRefused, this,
        [this](const QString& reason) { StandardErrorBox::show(this, reason); },
        Qt::QueuedConnection);
}

void DatasetGrid::setEditable(bool editable, bool alwaysShowEditor) {
    EditTriggers triggers = NoEditTriggers;
    if (editable)
        triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked;
    // `alwaysShowEditor` has no effect on a grid that is not editable.
    if (editable && alwaysShowEditor)
        triggers |= CurrentChanged;
    setEditTriggers(triggers);
}

void DatasetGrid::setCellEditor(const QString& field, std::shared_ptr<DatasetCellEditor> editor) {
    delegate_->setCellEditor(field, std::move(editor));
    viewport()->update();
}

void DatasetGrid::setSeveralRowsSelectable(bool several) {
    setSelectionMode(several ? ExtendedSelection : SingleSelection);
}

QList<int> DatasetGrid::selectedRows() const {
    QList<int> rows;
    // A selection is a list of rectangles, and two of them can cover the same row, which is still
    // listed once.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!rows.contains(row))
                rows.append(row);
        }
    }
    return rows;
}

void DatasetGrid::setDataset(Dataset* dataset) {
    // Done before dataset_ is replaced, while the old model can still be reached; otherwise its
    // moves would go on shifting this grid's selection.
    if (dataset_)
        disconnect(dataset_->model(), nullptr, this, nullptr);
    dataset_ = dataset;
    titles_->setSourceModel(dataset ? dataset->model() : nullptr);
    if (dataset) {
        connect(dataset->model(), &DatasetTableModel::currentRowChanged, this,
                &DatasetGrid::followDataset);
    }
    applyColumns();
    // The signal tells only of later moves, so the row the dataset is on now is taken over here;
    // without a dataset, -1 clears the selection.
    followDataset(dataset ? dataset->recNo() : -1);
}

// Can be called before the dataset has any columns: the field is remembered, and applyColumns
// places it after the reset that brings them. Each call appends, so the order of calls is the
// order of the columns.
void DatasetGrid::showColumn(const QString& field, const QString& title, int width) {
    fields_.append(field);
    titles_->setTitle(field, title);
    if (width > 0)
        widths_.insert(field, width);
    applyColumns();
}

void DatasetGrid::setRowColour(DatasetGridDelegate::RowColour colour) {
    delegate_->setRowColour(std::move(colour));
    viewport()->update();
}

void DatasetGrid::setRowBold(DatasetGridDelegate::RowBold bold) {
    delegate_->setRowBold(std::move(bold));
    viewport()->update();
}

// The model's columns are the dataset's fields, which are known only once it
// has read its rows: hide and order them after every reset.
void DatasetGrid::applyColumns() {
    // Until a field is named, the columns stay as the model gives them instead of all being
    // hidden.
    if (fields_.isEmpty())
        return;
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < titles_->columnCount(); ++column)
        setColumnHidden(column, true);
    for (int position = 0; position < fields_.size(); ++position) {
        const int column = titles_->columnOf(fields_[position]);
        if (column < 0)
            continue;
        setColumnHidden(column, false);
        // moveSection counts visual places, not model columns, hence the visualIndex. With model
        // columns A, B, C and the fields C, A, moving C to place 0 gives C, A, B; A is then at
        // place 1 already and stays there.
        header->moveSection(header->visualIndex(column), position);
        if (const int width = widths_.value(fields_[position]); width > 0)
            setColumnWidth(column, width);
    }
}

void DatasetGrid::moveColumnFirst(const QString& field) {
    const int column = titles_->columnOf(field);
    if (column < 0 || !fields_.contains(field))
        return;
    QHeaderView* header = horizontalHeader();
    // Only the header changes and not fields_, which is why the next applyColumns puts the old
    // order back.
    header->moveSection(header->visualIndex(column), 0);
}

QStringList DatasetGrid::visibleFields() const {
    QStringList fields;
    if (!dataset_)
        return fields;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        // The header's order is only visual: `column` is still the model's number, which is also
        // the field's number in the dataset.
        if (!isColumnHidden(column))
            fields.append(dataset_->fieldName(column));
    }
    return fields;
}

// Model column 0 may be hidden or moved, so the current cell goes to the leftmost column the
// operator sees. The result is 0 when no column is visible.
int DatasetGrid::firstVisibleColumn() const {
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(column))
            return column;
    }
    return 0;
}

// A row that is already current keeps its cell and the selection (a cell being
// edited, rows picked with Ctrl).
void DatasetGrid::followDataset(int row) {
    // The selection model signals before setCurrentIndex or clear returns, so followSelection runs
    // inside this method and must not take the move for a click.
    following_ = true;
    // Rows run from 0 to rowCount() - 1: with five rows, row 5 clears the selection just as -1
    // does.
    if (row < 0 || row >= titles_->rowCount()) {
        selectionModel()->clear();
    } else if (currentIndex().row() == row) {
        scrollTo(currentIndex());
    } else {
        const QModelIndex index = titles_->index(row, firstVisibleColumn());
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
        scrollTo(index);
    }
    following_ = false;
}

// A click moves the dataset. Leaving a changed row posts it; when the post is
// refused the error is shown and the selection goes back to the row kept.
void DatasetGrid::followSelection(const QModelIndex& current) {
    // Passes over moves that followDataset makes, a current cell that was cleared, and a row the
    // dataset is already on; what remains is a move the dataset has to follow.
    if (following_ || !dataset_ || !current.isValid() || current.row() == dataset_->recNo())
        return;
    const int row = current.row();
    // The view has already moved when this runs, so a refused move has to be undone by selecting
    // the dataset's own row again.
    if (!StandardErrorBox::run(this, [this, row] { dataset_->model()->setCurrentRow(row); }))
        followDataset(dataset_->recNo());
}
