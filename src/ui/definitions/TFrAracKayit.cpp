/*
 * Lets the operator step through vehicles and edit the current vehicle's movements in a modal
 * dialog. The constructor makes closed datasets first and then the controls bound to them; the
 * first showing points the yearly table at its real name and opens the tables. Scrolling to a
 * vehicle, and saving or deleting a movement, all lead to one renumbering in the movement view.
 * Opening, renumbering, searching and closing run inside StandardErrorBox::run, and a failed close
 * leaves the dialog on screen.
 */
#include "TFrAracKayit.h"

#include "DefinitionFinder.h"
#include "definitions/VehicleList.h"
#include "definitions/VehicleMovementView.h"
#include "definitions/VehicleMovements.h"
#include "storage/Dataset.h"
#include "storage/DatasetTools.h"
#include "storage/TFrZData.h"
#include "ui/app/Workspace.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/DatasetLookupEditor.h"
#include "ui/components/DatasetMaskedEditor.h"
#include "ui/components/DatasetPatternNumberEditor.h"
#include "ui/components/RecordNavigator.h"
#include "ui/components/StandardErrorBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Nine digit places in groups of three, used by the one editor that serves both kilometre columns.
const QString KmPattern = QStringLiteral("###,###,###");

// The dataset comes back closed and belongs to `owner`, which frees it. `name` becomes the object
// name and `table` the database table; the two are independent, as TbArac shows when its table is
// replaced before opening.
Dataset* fixedTable(QObject* owner, const char* name, const QString& table) {
    auto* dataset = new Dataset(Dataset::Kind::Table, owner);
    dataset->setObjectName(QString::fromLatin1(name));
    dataset->setTableName(table);
    if (FrZData)
        dataset->setConnection(FrZData->ZCon());
    return dataset;
}

} // namespace

// ownPrompt_ is declared ahead of prompt_, so the pointer can take its address here. The datasets
// must be built before the controls, because the edits, navigators, grid and lookup editors
// receive the dataset pointers, which are null until then. Nothing is opened yet; that waits for
// the first showing.
TFrAracKayit::TFrAracKayit(Workspace* workspace, QWidget* parent)
    : QDialog(parent), workspace_(workspace), ownPrompt_(this), prompt_(&ownPrompt_) {
    setObjectName(QStringLiteral("FrAracKayit"));
    setWindowTitle(QStringLiteral("Araç Kayıtları"));
    setModal(true);
    buildDatasets();
    buildControls();
    resize(800, 520);
}

// Defined here, where VehicleList is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete it.
TFrAracKayit::~TFrAracKayit() = default;

// The tables come first because the vehicle list and the movement view are built from references
// to them. The signals are connected while the tables are still closed, so the first opening
// already reaches the handlers.
void TFrAracKayit::buildDatasets() {
    TbGuzergah = fixedTable(this, "TbGuzergah", QStringLiteral("GUZERGAH"));
    TbSofor = fixedTable(this, "TbSofor", QStringLiteral("SOFOR"));
    TbTanim = fixedTable(this, "TbTanim", QStringLiteral("TANIMLAR"));
    // A placeholder until AttachYearlyTables points it at this year's table.
    TbArac = fixedTable(this, "TbArac", QStringLiteral("AR2009"));
    vehicles_ = std::make_unique<VehicleList>(*TbTanim, *FrZData);
    view_ = new VehicleMovementView(*TbArac, *vehicles_, this);

    // Another vehicle brings another set of movements, and a saved or deleted movement shifts the
    // order that directions and distances come from. Hence three signals share one handler.
    connect(TbTanim, &Dataset::afterScroll, this, &TFrAracKayit::TbTanimAfterScroll);
    connect(TbArac, &Dataset::afterPost, this, &TFrAracKayit::TbTanimAfterScroll);
    connect(TbArac, &Dataset::afterDelete, this, &TFrAracKayit::TbTanimAfterScroll);
    // The handler answers through a bool reference, so it has to run directly within the signal
    // for the dataset to see the answer.
    connect(TbArac, &Dataset::beforeDelete, this, &TFrAracKayit::TbOnIslemBeforeDelete);
}

// Stacks the vehicle panel, the movement grid and the movement navigator. buildGrid has to run
// before DBGrid1 is added to the layout, since it creates the grid; the stretch of 1 gives the
// grid the spare height.
void TFrAracKayit::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildVehiclePanel());
    buildGrid();
    layout->addWidget(DBGrid1, 1);
    DBNavigator2 = new RecordNavigator(
        RecordNavigator::moves() +
            QList<RecordNavigator::Look>{{RecordNavigator::Insert, QStringLiteral("Kayıt Ekle")},
                                         {RecordNavigator::Delete, QStringLiteral("Kayıt Sil")},
                                         {RecordNavigator::Post, QStringLiteral("Kaydet")},
                                         {RecordNavigator::Cancel, QStringLiteral("Geri Al")},
                                         {RecordNavigator::Refresh, QString()}},
        this);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBNavigator2->setDataset(TbArac);
    layout->addWidget(DBNavigator2);
}

// The edits and the first navigator work on TbTanim, so a move here scrolls the vehicles and
// thereby renumbers the movements below.
QWidget* TFrAracKayit::buildVehiclePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* grid = new QGridLayout(panel);
    auto* numberLabel = new QLabel(QStringLiteral("Araç No:"), panel);
    auto* plateLabel = new QLabel(QStringLiteral("Plaka"), panel);
    DBEdit1 = new DatasetFieldEdit(panel);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->bind(TbTanim, QStringLiteral("SICIL"));
    DBEdit2 = new DatasetFieldEdit(panel);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(40);
    DBEdit2->bind(TbTanim, QStringLiteral("AD"));
    numberLabel->setBuddy(DBEdit1);
    plateLabel->setBuddy(DBEdit2);

    // Besides the moves this navigator gets Insert alone, so it has no button for deleting a
    // vehicle; deletion is offered on the movement navigator.
    DBNavigator1 = new RecordNavigator(
        RecordNavigator::moves() << RecordNavigator::Look{RecordNavigator::Insert, QString()},
        panel);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataset(TbTanim);
    Button1 = new QPushButton(QStringLiteral("Araç Bul..."), panel);
    Button1->setObjectName(QStringLiteral("Button1"));
    // In a QDialog a push button is auto-default, so without this line Enter in the number or
    // plate edit could press it and open the search.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TFrAracKayit::Button1Click);

    grid->addWidget(numberLabel, 0, 0);
    grid->addWidget(plateLabel, 0, 1);
    grid->addWidget(DBEdit1, 1, 0);
    grid->addWidget(DBEdit2, 1, 1);
    grid->addWidget(DBNavigator1, 1, 2);
    grid->addWidget(Button1, 1, 3);
    grid->setColumnStretch(1, 1);
    return panel;
}

// The movement view supplies the direction and distance columns; the others are columns of the
// movement table. Editors are assigned by column name, so a renamed column must be changed in both
// its showColumn and its setCellEditor call.
void TFrAracKayit::buildGrid() {
    DBGrid1 = new DatasetGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // A movement is one line: its time must not wrap into two.
    DBGrid1->setWordWrap(false);
    // One editor object serves KM1 and the distance column, so a change of its range or pattern
    // affects both. It accepts 0 to LargestKm.
    auto km =
        std::make_shared<DatasetPatternNumberEditor>(0, VehicleMovements::LargestKm, KmPattern);
    DBGrid1->showColumn(VehicleMovementView::YonStrField, QStringLiteral("Yön"), 55);
    DBGrid1->showColumn(QStringLiteral("ZAMAN"), QStringLiteral("Zaman"), 140);
    DBGrid1->showColumn(QStringLiteral("SOFOR"), QStringLiteral("Şöför"), 150);
    DBGrid1->showColumn(QStringLiteral("MEKAN"), QStringLiteral("Güzergah"), 150);
    DBGrid1->showColumn(QStringLiteral("KM1"), QStringLiteral("Km."), 80);
    DBGrid1->showColumn(VehicleMovementView::FarkKmField, VehicleMovementView::FarkKmField, 70);
    DBGrid1->showColumn(QStringLiteral("KALEMNO"), QStringLiteral("Vardelon No"), 80);
    DBGrid1->setCellEditor(QStringLiteral("ZAMAN"), std::make_shared<DatasetMaskedEditor>(
                                                        DatasetMaskedEditor::Kind::DateTime));
    // The movement stores the driver's number: the lookup matches SOFOR against SNO in TbSofor and
    // shows the AD of that row. The route column below works the same way with GNO.
    DBGrid1->setCellEditor(QStringLiteral("SOFOR"),
                           std::make_shared<DatasetLookupEditor>(TbSofor, QStringLiteral("SNO"),
                                                                 QStringLiteral("AD")));
    DBGrid1->setCellEditor(QStringLiteral("MEKAN"),
                           std::make_shared<DatasetLookupEditor>(TbGuzergah, QStringLiteral("GNO"),
                                                                 QStringLiteral("AD")));
    DBGrid1->setCellEditor(QStringLiteral("KM1"), km);
    DBGrid1->setCellEditor(VehicleMovementView::FarkKmField, km);
    DBGrid1->setCellEditor(QStringLiteral("KALEMNO"),
                           std::make_shared<DatasetNumberEditor>(DatasetNumberEditor::smallInt()));
    DBGrid1->setEditable(true);
    DBGrid1->setDataset(TbArac);
}

// A show event can come more than once for one window, for example after it was hidden, so the
// opening work is guarded by shown_.
void TFrAracKayit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shown_)
        return;
    // Set before the work, so that neither a later show event nor one arriving during FormShow
    // opens the tables a second time, even when the first attempt failed.
    shown_ = true;
    StandardErrorBox::run(this, [this] { FormShow(); });
}

// The movements open before the vehicles, so the first vehicle's scroll finds
// them open and numbers its directions.
void TFrAracKayit::FormShow() {
    // Has to come before TbArac opens, or the placeholder table name would be used. It receives
    // the current prompt_, so setPrompt must be called before the window is shown. The driver and
    // route tables open next, ahead of the movements that look names up in them.
    AttachYearlyTables(this, prompt_);
    TbGuzergah->open();
    TbSofor->open();
    TbArac->open();
    TbTanim->open();
}

// The window's datasets close with it; a movement that cannot be saved keeps
// the window open with the typing in place.
void TFrAracKayit::done(int result) {
    // QDialog sends accept, reject and the title bar's close through done, so this check covers
    // them all. Returning before QDialog::done leaves the dialog visible and exec still running.
    if (!StandardErrorBox::run(this, [this] { CloseWindowDatasets(this); }))
        return;
    QDialog::done(result);
}

// Recomputes the numbering for the movements now in TbArac. Despite its name it also runs after a
// movement is saved or deleted.
void TFrAracKayit::TbTanimAfterScroll() {
    StandardErrorBox::run(this, [this] {
        prompt_->setBusy(true);
        try {
            view_->renumber();
        } catch (...) {
            // The busy state ends before the exception goes on to StandardErrorBox; without the
            // rethrow the failure would pass unnoticed, and without this line the window would
            // stay marked busy.
            prompt_->setBusy(false);
            throw;
        }
        prompt_->setBusy(false);
    });
}

// The operator's answer goes back to the dataset through `allow`.
void TFrAracKayit::TbOnIslemBeforeDelete(bool& allow) {
    allow = VehicleMovementView::confirmDeletion(*prompt_);
}

// The return value has to be tested, not FoundSicil: a search cancelled on the row with SICIL 12
// stores 12 in the finder but returns -1, and the vehicle must then stay where it is. Without a
// workspace there is no finder and the click does nothing.
void TFrAracKayit::Button1Click() {
    StandardErrorBox::run(this, [this] {
        if (!workspace_)
            return;
        DefinitionFinder* finder = workspace_->definitionFinder();
        if (finder->FindDefinition() < 1)
            return;
        vehicles_->moveTo(finder->FoundSicil(), finder->FoundTip());
    });
}
