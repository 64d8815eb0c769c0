/*
 * Shows a dataset to Qt views without holding a copy: counts, values and flags are asked of the
 * dataset at each call. Dataset signals are passed on as model signals, while edits and row
 * changes from a view go back through setData() and setCurrentRow(). The one state kept here marks
 * a row insertion or removal in progress.
 */
#include "DatasetTableModel.h"

#include "Dataset.h"
#include "core/AppError.h"

// The dataset is also the QObject parent, so it deletes the model along with itself.
DatasetTableModel::DatasetTableModel(Dataset* dataset)
    : QAbstractTableModel(dataset), dataset_(dataset) {
    connect(dataset_, &Dataset::afterScroll, this,
            [this] { emit currentRowChanged(dataset_->recNo()); });
    connect(dataset_, &Dataset::dataChanged, this, &DatasetTableModel::rowValuesChanged);
}

int DatasetTableModel::currentRow() const {
    return dataset_->recNo();
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : dataset_->recordCount();
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : dataset_->fieldCount();
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == FieldNameRole)
        return dataset_->fieldName(index.column());
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return dataset_->valueAt(index.row(), index.column());
}

bool DatasetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Checking flags() here holds direct callers to the same read-only rule as the views.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    try {
        dataset_->setRecNo(index.row());
        // setFieldValue() takes no row, so the write goes ahead only if the move really landed on
        // the requested one.
        if (dataset_->recNo() != index.row())
            return false;
        dataset_->setFieldValue(dataset_->fieldName(index.column()), value);
    } catch (const AppError&) {
        return false;
    }
    return true;
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const QList<DatasetField>& fields = dataset_->fields();
    // The bounds test must come first, as it guards the indexing.
    const bool calculated = index.column() < fields.size() && fields[index.column()].calculated;
    if (dataset_->kind() == Dataset::Kind::Table && !calculated)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return dataset_->fieldName(section);
    return section + 1;
}

void DatasetTableModel::resetRows() {
    beginResetModel();
    endResetModel();
    // Sent after the reset ends, because a reset clears a view's current index and the binding has
    // to place it again.
    emit currentRowChanged(dataset_->recNo());
}

void DatasetTableModel::beginRowInsert(int row) {
    // Raised before the begin call and lowered after the end call, so that signals sent from
    // within either one find it set.
    changingRows_ = true;
    beginInsertRows(QModelIndex(), row, row);
}

void DatasetTableModel::endRowInsert() {
    endInsertRows();
    changingRows_ = false;
}

void DatasetTableModel::beginRowRemoval(int first, int last) {
    changingRows_ = true;
    // Both ends are included: 3 and 5 remove three rows.
    beginRemoveRows(QModelIndex(), first, last);
}

void DatasetTableModel::endRowRemoval() {
    endRemoveRows();
    changingRows_ = false;
}

void DatasetTableModel::rowValuesChanged(int row) {
    // Without columns the last index below would be column -1, which is no cell.
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// While a row goes in or out a view's selection model moves its current index
// by itself; the dataset places its current row once the change is over.
void DatasetTableModel::setCurrentRow(int row) {
    // The comparison also ends the echo: a move made by the dataset reaches the view, comes back
    // with the same row and stops here.
    if (!changingRows_ && row != dataset_->recNo())
        dataset_->setRecNo(row);
}
