#pragma once

#include "DatasetGridDelegate.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTableView>
#include <memory>

class Dataset;
class DatasetColumnTitles;

// A list of a dataset's rows whose current row is the dataset's current row:
// navigation moves the selection, and a click moves the dataset. Only the
// columns named with showColumn are visible, in that order, under their titles.
// Date-times show in the program's own text; a row may have a text colour of its
// own (see DatasetGridDelegate).
//
// Read-only unless setEditable: cells of a table dataset are then edited in
// place (a double click, F2 or typing; with the cell editor always shown, moving
// to a cell opens its editor), into the dataset's edit buffer, by the field's
// cell editor when it has one. Calculated fields stay read-only. A value the
// cell editor refuses is reported in the standard error box.
//
// With several rows selectable, the operator picks rows with Ctrl and Shift;
// the current row still follows the dataset.
class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(QWidget* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return dataset_; }
    // Shows a field of the rows as the next column, headed `title`, `width`
    // pixels wide (0: the grid's default width).
    void showColumn(const QString& field, const QString& title, int width = 0);
    // Moves a shown field's column to the first place; the next time the rows
    // are read anew the columns go back to the order they were shown in.
    void moveColumnFirst(const QString& field);
    // The fields of the visible columns, from left to right.
    QStringList visibleFields() const;
    // The text colour of the rows that are not selected, by dataset row.
    void setRowColour(DatasetGridDelegate::RowColour colour);
    // The rows drawn in bold, by dataset row.
    void setRowBold(DatasetGridDelegate::RowBold bold);
    DatasetGridDelegate* cellDelegate() const { return delegate_; }

    void setEditable(bool editable, bool alwaysShowEditor = false);
    // Edits and shows `field` through `editor` (see DatasetCellEditor).
    void setCellEditor(const QString& field, std::shared_ptr<DatasetCellEditor> editor);
    void setSeveralRowsSelectable(bool several);
    // The dataset rows selected, in the order they were selected.
    QList<int> selectedRows() const;

private:
    void applyColumns();
    void followDataset(int row);
    void followSelection(const QModelIndex& current);
    int firstVisibleColumn() const;

    Dataset* dataset_ = nullptr;
    DatasetColumnTitles* titles_;
    DatasetGridDelegate* delegate_;
    QStringList fields_;
    QHash<QString, int> widths_;
    bool following_ = false;
};
