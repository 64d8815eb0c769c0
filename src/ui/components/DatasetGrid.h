#pragma once

#include <QString>
#include <QTableView>

class Dataset;
class DatasetColumnTitles;

// A read-only list of a dataset's rows whose selected row is the dataset's
// current row: navigation moves the selection, and a click moves the dataset.
// Only the columns named with showColumn are visible, in that order, under
// their titles.
class DatasetGrid : public QTableView {
    Q_OBJECT
public:
    explicit DatasetGrid(QWidget* parent = nullptr);

    void setDataset(Dataset* dataset);
    Dataset* dataset() const { return dataset_; }
    // Shows a field of the rows as the next column, headed `title`.
    void showColumn(const QString& field, const QString& title);

private:
    void applyColumns();
    void followDataset(int row);
    void followSelection(const QModelIndex& current);
    int firstVisibleColumn() const;

    Dataset* dataset_ = nullptr;
    DatasetColumnTitles* titles_;
    QStringList fields_;
    bool following_ = false;
};
