#pragma once

#include "DatasetGridDelegate.h"

#include <QHash>
#include <QString>
#include <QTableView>

class Dataset;
class DatasetColumnTitles;

// A read-only list of a dataset's rows whose selected row is the dataset's
// current row: navigation moves the selection, and a click moves the dataset.
// Only the columns named with showColumn are visible, in that order, under
// their titles. Date-times show in the program's own text; a row may have a
// text colour of its own (see DatasetGridDelegate).
class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(QWidget* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return dataset_; }
    // Shows a field of the rows as the next column, headed `title`, `width`
    // pixels wide (0: the grid's default width).
    void showColumn(const QString& field, const QString& title, int width = 0);
    // The text colour of the rows that are not selected, by dataset row.
    void setRowColour(DatasetGridDelegate::RowColour colour);
    // The rows drawn in bold, by dataset row.
    void setRowBold(DatasetGridDelegate::RowBold bold);
    DatasetGridDelegate* cellDelegate() const { return delegate_; }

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
