#pragma once

#include <QWidget>
#include <memory>

class Dataset;
class DatasetGrid;
class LabelProgressPrompt;
class QLabel;
class QPushButton;
class RecordLogList;

// The record log window ("Vardelon'den Aktarılan Kayıtlar"): every record the
// downloads kept in their backup files, with the definition of its TOM, read
// back into the log database by "Güncelle" (RecordLogImport). A hidden second
// step, "Aktar" (shown by Alt+V in the list), rebuilds a copy of this year's
// patrol table from the list (RecordLogTransfer).
//
// A top-level window of the application (no parent), not modal. Closing hides
// it and closes its list; showing it again reopens the list. It works on
// FrZData's ZConLog, which the operation-log viewer has connected to a fresh copy
// of the main database before it shows this window.
class TFrKayitLogEkran : public QWidget {
    Q_OBJECT
public:
    TFrKayitLogEkran();
    ~TFrKayitLogEkran() override;

    // A new window owned by the application: it outlives the viewer that asked
    // for it and is freed when the application quits.
    static TFrKayitLogEkran* createOwnedByApplication();

    Dataset* QryLog() const { return QryLog_; }
    DatasetGrid* DBGrid1() const { return DBGrid1_; }
    QLabel* Label1() const { return Label1_; }
    QPushButton* BtnGuncelle() const { return BtnGuncelle_; }
    QPushButton* BtnAktar() const { return BtnAktar_; }

    void BtnGuncelleClick();
    void BtnAktarClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void FormShow();
    void FormClose();
    bool DBGrid1KeyDown(const QKeyEvent& key);
    void openList();
    void warn(const QString& text);

    Dataset* QryLog_;
    std::unique_ptr<RecordLogList> list_;
    DatasetGrid* DBGrid1_ = nullptr;
    QLabel* Label1_ = nullptr;
    QPushButton* BtnGuncelle_ = nullptr;
    QPushButton* BtnAktar_ = nullptr;
    std::unique_ptr<LabelProgressPrompt> prompt_;
};
