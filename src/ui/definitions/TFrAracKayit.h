#pragma once

#include "ui/components/MessageBoxPrompt.h"

#include <QDialog>
#include <memory>

class Dataset;
class DatasetFieldEdit;
class DatasetGrid;
class QPushButton;
class RecordNavigator;
class VehicleList;
class VehicleMovementView;
class Workspace;

// The vehicle records window "Araç Kayıtları": the vehicles (TANIMLAR, TIP 4)
// one at a time with their number and plate, and the current vehicle's
// movements of the current year in a grid where the operator completes each
// with driver, route and odometer reading. Whether a movement is a departure or
// an arrival, and the distance of an arrival, follow from the movements' order
// (VehicleMovementView). The window is modal and made anew for every opening;
// it commits nothing itself (the main connection's transaction keeps the work).
class TFrAracKayit : public QDialog {
    Q_OBJECT
public:
    explicit TFrAracKayit(Workspace* workspace, QWidget* parent = nullptr);
    ~TFrAracKayit() override;

    Dataset* vehicles() const { return TbTanim; }
    Dataset* movements() const { return TbArac; }
    DatasetFieldEdit* numberEdit() const { return DBEdit1; }
    DatasetFieldEdit* plateEdit() const { return DBEdit2; }
    RecordNavigator* vehicleNavigator() const { return DBNavigator1; }
    RecordNavigator* movementNavigator() const { return DBNavigator2; }
    QPushButton* findButton() const { return Button1; }
    DatasetGrid* grid() const { return DBGrid1; }

    // Who the window asks; its own message boxes unless a test gives another.
    void setPrompt(OperatorPrompt& prompt) { prompt_ = &prompt; }

    // "Araç Bul...": the definition search; the list moves to the vehicle found.
    void Button1Click();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildDatasets();
    void buildControls();
    QWidget* buildVehiclePanel();
    void buildGrid();
    void FormShow();
    void TbTanimAfterScroll();
    void TbOnIslemBeforeDelete(bool& allow);

    Workspace* workspace_;
    MessageBoxPrompt ownPrompt_;
    OperatorPrompt* prompt_;
    Dataset* TbTanim = nullptr;
    Dataset* TbArac = nullptr;
    Dataset* TbSofor = nullptr;
    Dataset* TbGuzergah = nullptr;
    std::unique_ptr<VehicleList> vehicles_;
    VehicleMovementView* view_ = nullptr;
    DatasetFieldEdit* DBEdit1 = nullptr;
    DatasetFieldEdit* DBEdit2 = nullptr;
    RecordNavigator* DBNavigator1 = nullptr;
    RecordNavigator* DBNavigator2 = nullptr;
    QPushButton* Button1 = nullptr;
    DatasetGrid* DBGrid1 = nullptr;
    bool shown_ = false;
};
