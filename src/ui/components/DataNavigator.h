#pragma once

#include "storage/DataSource.h"

#include <QPointer>
#include <QWidget>

class QToolButton;

// The navigator of the record toolbar: insert, delete, edit, post, cancel and
// refresh on the dataset of its data source. A button is enabled only when its
// command makes sense in the dataset's state; deleting asks nothing.
class DataNavigator : public QWidget {
    Q_OBJECT
public:
    enum Button { Insert, Delete, Edit, Post, Cancel, Refresh, ButtonCount };

    explicit DataNavigator(QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return source_; }

    QToolButton* button(Button which) const { return buttons_[which]; }
    // Runs a button's command on the current dataset; errors go to the error box.
    void run(Button which);
    // Follows the dataset's state (also called by the owner's idle update).
    void updateButtons();

    static bool allowed(const Dataset* dataset, Button which);

private:
    void watch(Dataset* dataset);

    QPointer<DataSource> source_;
    QPointer<Dataset> watched_;
    QToolButton* buttons_[ButtonCount] = {};
};
