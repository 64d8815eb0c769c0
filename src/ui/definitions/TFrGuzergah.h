#pragma once

#include "DataChildWindow.h"

#include <QString>

class DatasetFieldEdit;
class DatasetGrid;
class QGridLayout;
class QLabel;

// The routes window ("Güzergah Tanımlar"): a number and a name per row of
// GUZERGAH, and the list of all routes below. It has no buttons, defaults or
// checks of its own: the main window's record toolbar and navigator add,
// change, save and delete, and the database refuses what it does not accept.
class TFrGuzergah : public DataChildWindow {
    Q_OBJECT
public:
    explicit TFrGuzergah(QWidget* parent = nullptr);

    Dataset* mainDataset() const override { return table_; }
    Dataset* table() const { return table_; }
    DatasetFieldEdit* numberEdit() const { return numberEdit_; }
    DatasetFieldEdit* nameEdit() const { return nameEdit_; }
    DatasetGrid* grid() const { return grid_; }

protected:
    // What tells the routes and drivers windows apart.
    struct Layout {
        QString caption;
        QString tableName;
        QString numberField;
        QString nameLabel;
        QString nameTitle;
    };
    TFrGuzergah(QWidget* parent, const Layout& layout);
    // Puts `widget` on the edits' panel, right of the name edit.
    void addBesideEdits(QWidget* widget);

private:
    void buildControls(const Layout& layout);

    Dataset* table_;
    DatasetFieldEdit* numberEdit_ = nullptr;
    DatasetFieldEdit* nameEdit_ = nullptr;
    DatasetGrid* grid_ = nullptr;
    QGridLayout* panelLayout_ = nullptr;
};
