#pragma once

#include "definitions/TourSearch.h"

#include <QDialog>
#include <optional>

class Dataset;
class DatasetGrid;
class QKeyEvent;
class QLineEdit;
class QPushButton;

// The tour search window "Tur Arama": the operator types part of a tour's name
// or number and picks a tour from the rows that contain it. The window is made
// once and shown again and again with its last text; TourSearch decides which
// tours the result holds. Closing it (OK or cancel) keeps the text, takes the
// current row's TURNO and closes the result.
class TFrBulTur : public QDialog {
    Q_OBJECT
public:
    explicit TFrBulTur(QWidget* parent = nullptr);

    // The TURNO of the row current when the window last closed; nothing when
    // the result was empty.
    std::optional<int> foundTurNo() const { return foundTurNo_; }

    Dataset* result() const { return result_; }
    QLineEdit* textEdit() const { return Edit1; }
    DatasetGrid* grid() const { return DBGrid1; }
    QPushButton* okButton() const { return BitBtn1; }
    QPushButton* cancelButton() const { return BitBtn2; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildGrid();
    void FormShow();
    void FormClose();
    void Edit1Change();
    void runQuery();

    TourSearch search_;
    Dataset* result_;
    std::optional<int> foundTurNo_;
    QLineEdit* Edit1 = nullptr;
    DatasetGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
