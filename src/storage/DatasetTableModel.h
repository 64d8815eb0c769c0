#pragma once

#include <QAbstractTableModel>

class Dataset;

// The rows of a Dataset as a table model, for grids (QTableView) and edit fields
// (QDataWidgetMapper). It is made by its dataset (Dataset::model()) and follows it:
// one column per field (the columns of the rows, then the calculated fields,
// which are read-only), the row being edited shows the edit buffer, the header
// shows the field names.
//
// Writing through the model (setData with Qt::EditRole) makes the written row the
// dataset's current row and puts the value into the edit buffer (starting Edit
// when browsing); post() writes it. A value the dataset refuses makes setData
// return false.
//
// Following the current row both ways, for the user-interface binding:
//  - currentRowChanged(row) is emitted whenever the dataset's current row moves
//    (navigation, open, refresh, insert, delete) and after every reset of the
//    rows; row -1 means no row. Bind it to the view's selection model
//    (setCurrentIndex on index(row, column)) and to QDataWidgetMapper's
//    setCurrentIndex.
//  - setCurrentRow(row) moves the dataset's current row (a grid click, the
//    mapper's navigation); it is ignored while a row is being inserted or
//    removed. Leaving a changed row posts it first; a failing post
//    throws AppError and the dataset stays on the row; the binding must then put
//    the selection back on currentRow().
//  - Rows read anew (open, close, refresh, a new sort, filter or master row, a
//    new calculated field) reset the model. One row inserted or deleted comes as
//    rowsInserted or rowsRemoved of that row, so views keep their scroll
//    position, selection and persistent indexes; changed values of one row come
//    as dataChanged of that row.
//
// FieldNameRole gives the name of a cell's field, for delegates that edit a
// field their own way whatever the column's title or position.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role { FieldNameRole = Qt::UserRole + 1 };

    explicit DatasetTableModel(Dataset* dataset);

    Dataset* dataset() const { return dataset_; }
    int currentRow() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Called by the dataset: after its rows or fields changed as a whole, and
    // around the insertion or removal of rows.
    void resetRows();
    void beginRowInsert(int row);
    void endRowInsert();
    void beginRowRemoval(int first, int last);
    void endRowRemoval();

public slots:
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);

private:
    void rowValuesChanged(int row);

    Dataset* dataset_;
    bool changingRows_ = false;
};
