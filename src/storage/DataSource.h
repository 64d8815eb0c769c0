#pragma once

#include "Dataset.h"

#include <QObject>
#include <QPointer>

// A link to a dataset that can be changed while controls stay bound to the
// link: the main window's record toolbar and navigator act on the dataset of
// the active data source, and a child window sets that dataset when it becomes
// active and clears it when it closes.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr) : QObject(parent) {}

    Dataset* dataset() const { return dataset_.data(); }
    void setDataset(Dataset* dataset) {
        if (dataset_ == dataset)
            return;
        dataset_ = dataset;
        emit datasetChanged(dataset);
    }

signals:
    void datasetChanged(Dataset* dataset);

private:
    QPointer<Dataset> dataset_;
};
