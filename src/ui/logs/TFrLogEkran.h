#pragma once

#include "logs/OperationLogTable.h"
#include "ui/logs/TFrKayitLogEkran.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

class Dataset;
class DatasetGrid;
class QHBoxLayout;
class QPushButton;

// The operation-log viewer ("Vardelon'le Yapılan İşlemler"), shown modally.
// Every showing rebuilds table LOG from the day files on a fresh working copy
// of the main database and lists one row per entry, in the order the entries
// were written: days by file name, entries in file order.
class TFrLogEkran : public QDialog {
    Q_OBJECT
public:
    explicit TFrLogEkran(QWidget* parent = nullptr);
    ~TFrLogEkran() override;

    Dataset* table() const { return TbLog; }
    DatasetGrid* grid() const { return DBGrid1; }
    // The row of buttons below the list; empty until a button is added.
    QHBoxLayout* buttonRow() const { return buttonRow_; }
    // What the last showing found: rows listed and day files skipped.
    const OperationLogTable::Result& lastRebuild() const { return lastRebuild_; }

    // The opening: working copy, LOG rebuilt, TbLog opened on it. Day files that
    // could not be read are named in a warning afterwards.
    void FormShow();
    // Removals of records draw the eye: their rows are red unless selected.
    QColor DBGrid1RowColour(int row) const;

    // "Kayıtları göster": the first click opens a record-log window of this
    // viewer's own; later clicks (Button2Click) show that same window again.
    void Button1Click();
    void Button2Click();
    TFrKayitLogEkran* recordLogWindow() const { return recordLog_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTable();
    void buildControls();
    void reportSkippedFiles();

    Dataset* TbLog;
    DatasetGrid* DBGrid1 = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    QPushButton* Button1 = nullptr;
    QPointer<TFrKayitLogEkran> recordLog_;
    OperationLogTable::Result lastRebuild_;
};
