#pragma once

#include "definitions/DefinitionSearch.h"

#include <QDialog>
#include <optional>

class Dataset;
class DatasetGrid;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// The definition search window "Kayıt Arama": the operator chooses a field,
// types part of its text and picks a definition from the rows that contain it.
// The window is made once and shown again and again; it keeps its field, its
// text, its result and the current row between showings. DefinitionSearch
// decides which rows the result holds and in what order.
class TFrBul : public QDialog {
    Q_OBJECT
public:
    // A definition by its key.
    struct Definition {
        int sicil = 0;
        int tip = 0;
    };

    explicit TFrBul(QWidget* parent = nullptr);

    // The result's current row; nothing while the result is empty.
    std::optional<Definition> currentDefinition() const;

    const DefinitionSearch& search() const { return search_; }
    Dataset* result() const { return result_; }
    QComboBox* fieldList() const { return ArananSahalar; }
    QLineEdit* textEdit() const { return Edit1; }
    DatasetGrid* grid() const { return DBGrid1; }
    QPushButton* okButton() const { return BitBtn1; }
    QPushButton* cancelButton() const { return BitBtn2; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildGrid();
    void FormShow();
    void ArananSahalarChange();
    void Edit1Change();
    // Whether the key moved the result's current row (and is kept from the text box).
    bool Edit1KeyDown(const QKeyEvent* event);
    void DBGrid1DblClick();
    void runQuery();

    DefinitionSearch search_;
    Dataset* result_;
    bool shownBefore_ = false;
    QComboBox* ArananSahalar = nullptr;
    QLineEdit* Edit1 = nullptr;
    DatasetGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
