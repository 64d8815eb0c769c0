#pragma once

#include "DataChildWindow.h"
#include "definitions/NewTourDefaults.h"
#include "ui/components/MessageBoxPrompt.h"

#include <memory>

class CheckpointList;
class DataNavigator;
class DataSource;
class DatasetFieldBinding;
class DatasetFieldEdit;
class DatasetGrid;
class QCheckBox;
class QGroupBox;
class QGridLayout;

// The tour definitions window ("Tur Tanımları"): a tour's number and name, its
// rules (how early or late a patrol may start, how short or long it may be, how
// many checkpoints it has), its start times with their own small navigator, and
// its checkpoints with their limits and whether they must be read in order. The
// main window's record toolbar adds, saves, browses and deletes tours (TbTur);
// F3 runs the tour search. Leaving the checkpoint count (or Enter in it) sizes
// the checkpoint list to it.
class TFrTurTanim : public DataChildWindow {
    Q_OBJECT
public:
    explicit TFrTurTanim(QWidget* parent = nullptr);
    ~TFrTurTanim() override;

    Dataset* mainDataset() const override { return TbTur; }
    Dataset* tours() const { return TbTur; }
    Dataset* checkpoints() const { return TbNokta; }
    Dataset* startTimes() const { return TbSaat; }
    Dataset* checkpointChoices() const { return QryNokta; }
    const NewTourDefaults& newTourDefaults() const { return defaults_; }

    DatasetFieldEdit* numberEdit() const { return DBEdit1; }
    DatasetFieldEdit* nameEdit() const { return DBEdit2; }
    DatasetFieldEdit* pointCountEdit() const { return DBEdit7; }
    // The time fields of the rules, by column (TBASMIN, TBASMAX, TSUREMIN, TSUREMAX).
    QWidget* ruleField(const QString& column) const;
    DatasetGrid* startTimeGrid() const { return DBGrid2; }
    DataNavigator* startTimeNavigator() const { return DBNavigator1; }
    DatasetGrid* checkpointGrid() const { return DBGrid1; }
    QCheckBox* orderBox() const;

    // DBEdit7Exit: saves the tour when it is being edited and sizes its
    // checkpoint list to NMAX, with the busy cursor; errors go to the error box.
    void DBEdit7Exit();

protected:
    void openDatasets() override;
    std::function<void(QObject* sender)> searchRoutine() override;

private:
    void buildDatasets();
    void buildControls();
    QGroupBox* buildGeneralGroup();
    QGroupBox* buildRulesGroup();
    QGroupBox* buildStartTimeGroup();
    QGroupBox* buildCheckpointGroup();
    void addRuleLine(QGridLayout* grid, const QString& before, QWidget* field,
                     const QString& after);
    QWidget* addTimeRule(QGridLayout* grid, const QString& column, const QString& before,
                         const QString& after);
    void TbTurAfterInsert();
    void TbTurBeforeDelete(bool& allow);
    void TbSaatAfterPost();
    void searchAndShow();

    MessageBoxPrompt prompt_;
    NewTourDefaults defaults_;
    Dataset* TbTur;
    Dataset* TbNokta;
    Dataset* TbSaat;
    Dataset* QryNokta;
    DataSource* DsSaat;
    std::unique_ptr<CheckpointList> checkpointList_;
    bool sizing_ = false;
    DatasetFieldEdit* DBEdit1 = nullptr;
    DatasetFieldEdit* DBEdit2 = nullptr;
    DatasetFieldEdit* DBEdit7 = nullptr;
    QHash<QString, QWidget*> ruleFields_;
    DatasetFieldBinding* DBCheckBox1 = nullptr;
    DatasetGrid* DBGrid1 = nullptr;
    DatasetGrid* DBGrid2 = nullptr;
    DataNavigator* DBNavigator1 = nullptr;
};
