#pragma once

#include "definitions/DefinitionSelection.h"
#include "ui/components/MessageBoxPrompt.h"

#include <QDialog>
#include <memory>
#include <optional>

class Dataset;
class DatasetGrid;
class QAction;
class QKeyEvent;
class QLineEdit;
class QMenu;
class QPushButton;
class QSqlRecord;

// The selection window "Seçim": the definitions on the left, the picks (SEC)
// on the right, and the buttons that move definitions across. The caller
// narrows both lists to one kind before showing it; the window is made once
// and kept, and every showing starts with the whole narrowed list. Picks are
// stored as they are made, so "Tamam" and "Vazgeç" only close the window.
// DefinitionSelection decides what is offered and what a pick writes.
class TFrmPerSec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPerSec(QWidget* parent = nullptr);
    ~TFrmPerSec() override;

    // Narrows both lists to definitions and picks of `tip` (none: every kind).
    void setKind(std::optional<int> tip);
    const DefinitionSelection& selection() const { return *selection_; }
    // Questions go through this prompt (tests record them).
    void setPrompt(OperatorPrompt* prompt) { prompt_ = prompt ? prompt : &ownPrompt_; }

    Dataset* PerQuery() const { return PerQuery_; }
    Dataset* TbSecilen() const { return TbSecilen_; }
    QLineEdit* textEdit() const { return Edit1; }
    DatasetGrid* leftGrid() const { return DBGrid1; }
    DatasetGrid* rightGrid() const { return DBGrid2; }
    QPushButton* takeButton() const { return Button2; }
    QPushButton* takeAllButton() const { return Button1; }
    QPushButton* removeButton() const { return Button4; }
    QPushButton* clearButton() const { return BitBtn3; }
    QPushButton* okButton() const { return BitBtn1; }
    QPushButton* cancelButton() const { return BitBtn2; }
    QMenu* popupMenu() const { return PopupMenu1; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDatasets();
    void buildControls();
    void buildLeftGrid();
    void buildRightGrid();
    void buildPopupMenu();
    void FormShow();
    void Edit1Change();
    bool Edit1KeyDown(const QKeyEvent* event);
    void Button2Click();
    void Button1Click();
    void Aktar1Click();
    void Button4Click();
    void BitBtn3Click();
    QVariant PerQueryCalcFields(const QSqlRecord& row) const;
    void runQuery();
    // Picks the left list's rows `rows` with `button` held down meanwhile.
    void transferRows(QPushButton* button, const QList<int>& rows);
    QSqlRecord definitionAt(int row) const;
    // The text each row shows in the left list's first column.
    QStringList firstColumnTexts() const;
    void reopenPicks();

    MessageBoxPrompt ownPrompt_;
    OperatorPrompt* prompt_;
    std::unique_ptr<DefinitionSelection> selection_;
    Dataset* PerQuery_ = nullptr;
    Dataset* TbSecilen_ = nullptr;
    QLineEdit* Edit1 = nullptr;
    DatasetGrid* DBGrid1 = nullptr;
    DatasetGrid* DBGrid2 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Aktar1 = nullptr;
    QAction* TumunuAl1 = nullptr;
};
