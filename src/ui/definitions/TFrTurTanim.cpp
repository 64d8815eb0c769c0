/*
 * Builds the tour definition window and connects it to its tables. TUR is the master, and TUR1
 * with the checkpoints and TUR2 with the start times follow its current row through TURNO. The
 * constructor creates the closed datasets, then the controls bound to them, and openDatasets later
 * fills them. From then on dataset signals drive the handlers: defaults for a new tour, removal of
 * a tour with its details, a re-read after a start time is saved. Leaving the count field resizes
 * the checkpoint list, and a search moves TUR to the tour found, which the other lists follow.
 */
#include "TFrTurTanim.h"

#include "CheckpointPointEditor.h"
#include "TourFinder.h"
#include "core/AppError.h"
#include "core/FlagScope.h"
#include "core/OperatorPrompt.h"
#include "definitions/CheckpointChooser.h"
#include "definitions/CheckpointList.h"
#include "definitions/TourRules.h"
#include "definitions/TourStore.h"
#include "storage/DataSource.h"
#include "storage/TFrZData.h"
#include "ui/components/DataNavigator.h"
#include "ui/components/DatasetFieldBinding.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/DatasetMaskedEditor.h"
#include "ui/components/DatasetYesNoEditor.h"
#include "ui/components/StandardErrorBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Limits typing in both the tour number and the checkpoint count to five characters; the tour
// number has a value range besides.
constexpr int NumberLength = 5;

// One editor object, made on the first call, serves the four time rules, SAAT, SURE1 and SURE2. A
// setting changed on it would therefore reach them together.
std::shared_ptr<DatasetMaskedEditor> timeEditor() {
    static const auto editor =
        std::make_shared<DatasetMaskedEditor>(DatasetMaskedEditor::Kind::Time);
    return editor;
}

// Wide enough for "00:00" and a five-digit count with the frame around them.
int RuleFieldWidth(const QWidget* field) {
    return field->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 18;
}

// Returns the dataset still closed and owned by the given object. Without FrZData it gets no
// connection, so the window can be built before there is a database.
Dataset* tableDataset(const char* name, const QString& table, const QString& sort, QObject* owner) {
    auto* dataset = new Dataset(Dataset::Kind::Table, owner);
    dataset->setObjectName(QString::fromLatin1(name));
    dataset->setTag(0);
    dataset->setTableName(table);
    if (FrZData)
        dataset->setConnection(FrZData->ZCon());
    dataset->setSort(sort);
    return dataset;
}

} // namespace

// The datasets come first because the controls take the dataset pointers while they are built.
TFrTurTanim::TFrTurTanim(QWidget* parent) : DataChildWindow(parent), prompt_(this) {
    setObjectName(QStringLiteral("FrTurTanim"));
    setWindowTitle(QStringLiteral("Tur Tanımları"));
    buildDatasets();
    buildControls();
}

// Destroying the unique_ptr to CheckpointList needs that type complete, which it is here through
// the include.
TFrTurTanim::~TFrTurTanim() = default;

void TFrTurTanim::buildDatasets() {
    TbTur = tableDataset("TbTur", QStringLiteral("TUR"), QStringLiteral("TURNO"), this);
    TbNokta = tableDataset("TbNokta", QStringLiteral("TUR1"), QStringLiteral("TURNO, SIRA"), this);
    TbSaat = tableDataset("TbSaat", QStringLiteral("TUR2"), QStringLiteral("TURNO, SIRA"), this);
    // The column has the same name in master and detail. With the rows limited to one TURNO, the
    // sort "TURNO, SIRA" comes down to the order of SIRA.
    const QList<Dataset::KeyPair> byTour{{QStringLiteral("TURNO"), QStringLiteral("TURNO")}};
    TbNokta->setMaster(TbTur, byTour);
    TbSaat->setMaster(TbTur, byTour);
    // Checks a start time before it is posted. A null SAAT reaches the rule as an invalid QTime,
    // so the rule has to cope with one.
    TbSaat->setPostCheck([](const QSqlRecord& row) {
        return TourRules::startTimeProblem(row.value(QStringLiteral("SAAT")).toTime());
    });
    // This query has no master, so the checkpoints on offer do not change with the current tour.
    QryNokta = new Dataset(Dataset::Kind::Query, this);
    QryNokta->setObjectName(QStringLiteral("QryNokta"));
    QryNokta->setSql(CheckpointChooser::selectText());
    if (FrZData)
        QryNokta->setConnection(FrZData->ZCon());
    // The list works on both datasets by reference. They are children of the window and are
    // deleted in the QObject destructor, after the members, so the list is gone before them.
    checkpointList_ = std::make_unique<CheckpointList>(*TbTur, *TbNokta);
    DsSaat = new DataSource(this);
    DsSaat->setDataset(TbSaat);

    connect(TbTur, &Dataset::afterOpen, this, [this] { defaults_.TbTurAfterOpen(*TbTur); });
    // The error box wraps the handler inside the slot, because Qt does not support exceptions that
    // leave a slot through the emitting signal.
    connect(TbTur, &Dataset::afterInsert, this,
            [this] { StandardErrorBox::run(this, [this] { TbTurAfterInsert(); }); });
    // The answer goes back through the bool reference, so this connection must stay direct; a
    // queued call would come after the dataset had read it.
    connect(TbTur, &Dataset::beforeDelete, this, [this](bool& allow) { TbTurBeforeDelete(allow); });
    connect(TbSaat, &Dataset::afterPost, this, [this] { TbSaatAfterPost(); });
}

// ---- building ---------------------------------------------------------------

void TFrTurTanim::buildControls() {
    auto* left = new QVBoxLayout;
    left->addWidget(buildRulesGroup());
    left->addWidget(buildStartTimeGroup(), 1);
    auto* lower = new QHBoxLayout;
    // The stretch factors give spare width to the checkpoint group and spare height to the two
    // grids, while the rule fields keep their size.
    lower->addLayout(left, 0);
    lower->addWidget(buildCheckpointGroup(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildGeneralGroup());
    layout->addLayout(lower, 1);
    setMinimumSize(880, 520);
}

QGroupBox* TFrTurTanim::buildGeneralGroup() {
    auto* group = new QGroupBox(QStringLiteral("Genel Tur Tanımları"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    DBEdit1 = new DatasetFieldEdit(group);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(NumberLength);
    DBEdit1->setIntegerRange(0, TourRules::LargestNumber);
    DBEdit1->bind(TbTur, QStringLiteral("TURNO"));
    DBEdit2 = new DatasetFieldEdit(group);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(TourRules::NameLength);
    DBEdit2->bind(TbTur, QStringLiteral("AD"));
    auto* numberLabel = new QLabel(QStringLiteral("Tur No:"), group);
    auto* nameLabel = new QLabel(QStringLiteral("Tur Adı:"), group);
    numberLabel->setBuddy(DBEdit1);
    nameLabel->setBuddy(DBEdit2);
    auto* row = new QHBoxLayout(group);
    row->addWidget(numberLabel);
    row->addWidget(DBEdit1);
    row->addSpacing(16);
    row->addWidget(nameLabel);
    row->addWidget(DBEdit2, 1);
    DBEdit1->setMaximumWidth(80);
    return group;
}

void TFrTurTanim::addRuleLine(QGridLayout* grid, const QString& before, QWidget* field,
                              const QString& after) {
    // Read once, before anything is added, so that the three widgets share one new row.
    // QGridLayout counts one row even when empty, so the first rule lands in row 1.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(before, field->parentWidget()), row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(new QLabel(after, field->parentWidget()), row, 2);
}

QWidget* TFrTurTanim::addTimeRule(QGridLayout* grid, const QString& column, const QString& before,
                                  const QString& after) {
    // The layout must already be installed on its group, otherwise parentWidget() is null and the
    // field has no parent.
    auto* binding = new DatasetFieldBinding(TbTur, column, timeEditor(), grid->parentWidget());
    QWidget* field = binding->widget();
    field->setObjectName(QStringLiteral("DBEdit_") + column);
    field->setFixedWidth(RuleFieldWidth(field));
    // Kept by column name for ruleField; TBASMIN, for example, finds the widget named
    // DBEdit_TBASMIN.
    ruleFields_.insert(column, field);
    addRuleLine(grid, before, field, after);
    return field;
}

QGroupBox* TFrTurTanim::buildRulesGroup() {
    auto* group = new QGroupBox(QStringLiteral("Tur İçi Devriye Kuralları"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(group);
    const QString earliest = QStringLiteral("Her devriye en fazla");
    const QString duration = QStringLiteral("Devriye süresi");
    addTimeRule(grid, QStringLiteral("TBASMIN"), earliest,
                QStringLiteral("dk. erken başlayabilir."));
    addTimeRule(grid, QStringLiteral("TBASMAX"), earliest, QStringLiteral("dk. geç başlayabilir."));
    addTimeRule(grid, QStringLiteral("TSUREMIN"), duration, QStringLiteral("dk. dan az olamaz."));
    addTimeRule(grid, QStringLiteral("TSUREMAX"), duration,
                QStringLiteral("dk. dan fazla olamaz."));
    DBEdit7 = new DatasetFieldEdit(group);
    DBEdit7->setObjectName(QStringLiteral("DBEdit7"));
    DBEdit7->setMaxLength(NumberLength);
    DBEdit7->setFixedWidth(RuleFieldWidth(DBEdit7));
    DBEdit7->bind(TbTur, QStringLiteral("NMAX"));
    // Enter and leaving the field both end the typing.
    connect(DBEdit7, &QLineEdit::editingFinished, this, &TFrTurTanim::DBEdit7Exit);
    addRuleLine(grid, QStringLiteral("Her devriyede"), DBEdit7,
                QStringLiteral("adetten daha az nokta dolaşılamaz."));
    grid->setColumnStretch(2, 1);
    return group;
}

QGroupBox* TFrTurTanim::buildStartTimeGroup() {
    auto* group = new QGroupBox(QStringLiteral("Devriye Başlangıç Saatleri"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    DBGrid2 = new DatasetGrid(group);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->showColumn(QStringLiteral("SAAT"), QStringLiteral("Saat"), 80);
    DBGrid2->setCellEditor(QStringLiteral("SAAT"), timeEditor());
    DBGrid2->setEditable(true);
    DBGrid2->setDataset(TbSaat);
    DBNavigator1 = new DataNavigator(group);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(DsSaat);
    // Times are changed directly in the grid's cells, and TbSaatAfterPost reads the list again
    // after a save.
    DBNavigator1->button(DataNavigator::Edit)->hide();
    DBNavigator1->button(DataNavigator::Refresh)->hide();
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(DBNavigator1, 0, Qt::AlignLeft);
    layout->addWidget(DBGrid2, 1);
    return group;
}

QGroupBox* TFrTurTanim::buildCheckpointGroup() {
    auto* group = new QGroupBox(QStringLiteral("Devriye Kontrol Noktaları"), this);
    group->setObjectName(QStringLiteral("GroupBox4"));
    DBGrid1 = new DatasetGrid(group);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->showColumn(QStringLiteral("SIRA"), QStringLiteral("SIRA"), 45);
    DBGrid1->showColumn(QStringLiteral("NOKTA"), QStringLiteral("Kontrol Noktası"), 170);
    DBGrid1->showColumn(QStringLiteral("SURE1"), QStringLiteral("En Az"), 65);
    DBGrid1->showColumn(QStringLiteral("SURE2"), QStringLiteral("En Fazla"), 65);
    // The editor is given QryNokta while it is still closed; openDatasets opens it before TbNokta
    // brings rows to the grid.
    DBGrid1->setCellEditor(QStringLiteral("NOKTA"),
                           std::make_shared<CheckpointPointEditor>(
                               QryNokta, QStringLiteral("SICIL"), QStringLiteral("AD")));
    DBGrid1->setCellEditor(QStringLiteral("SURE1"), timeEditor());
    DBGrid1->setCellEditor(QStringLiteral("SURE2"), timeEditor());
    DBGrid1->setEditable(true, true);
    DBGrid1->setDataset(TbNokta);
    // SIRALI belongs to the tour and not to a checkpoint row, so the box is bound to TbTur
    // although it stands under the checkpoint grid.
    DBCheckBox1 = new DatasetFieldBinding(TbTur, QStringLiteral("SIRALI"),
                                          std::make_shared<DatasetYesNoEditor>(), group);
    orderBox()->setObjectName(QStringLiteral("DBCheckBox1"));
    orderBox()->setText(QStringLiteral("Kontrol Noktaları, yukarıdaki sıraya göre dolaşılsın"));
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(orderBox());
    return group;
}

// Gives null for a column without a time rule. NMAX is one of these: its field is DBEdit7.
QWidget* TFrTurTanim::ruleField(const QString& column) const {
    return ruleFields_.value(column);
}

QCheckBox* TFrTurTanim::orderBox() const {
    // Valid once DBCheckBox1 exists. The cast gives null for another widget type, and
    // buildCheckpointGroup uses the result unchecked, so the yes/no editor must create a
    // QCheckBox.
    return qobject_cast<QCheckBox*>(DBCheckBox1->widget());
}

// ---- handlers ---------------------------------------------------------------

void TFrTurTanim::openDatasets() {
    // The master opens first so that the details find a current tour to follow.
    TbTur->open();
    QryNokta->open();
    TbSaat->open();
    TbNokta->open();
}

void TFrTurTanim::TbTurAfterInsert() {
    // The defaults go in before the details are read, so both grids follow the new row as it then
    // stands instead of showing the previous tour's rows.
    defaults_.TbTurAfterInsert(*TbTur);
    TbNokta->refresh();
    TbSaat->refresh();
}

// The tour's start times, checkpoints and row go together or not at all; the
// dataset is then read again instead of deleting a row that is gone.
void TFrTurTanim::TbTurBeforeDelete(bool& allow) {
    // Set before the question, so the dataset's own delete stays refused whether the operator
    // declines, the removal fails or it succeeds.
    allow = false;
    if (!TourRules::confirmDeletion(prompt_))
        return;
    StandardErrorBox::run(this, [this] {
        // The number is taken while the row is still current. If the removal throws, the refresh
        // is skipped and the list stays as it was.
        const int turNo = TbTur->fieldValue(QStringLiteral("TURNO")).toInt();
        TourStore(*FrZData).remove(turNo);
        TbTur->refresh();
    });
}

// The grid's editors open on the rows the sizing adds and take the focus from
// the count field, which would end its typing once more: that second run waits
// for the first.
void TFrTurTanim::DBEdit7Exit() {
    // A closed or empty table has no current tour whose count could size the list.
    if (sizing_ || !TbTur->isOpen() || TbTur->isEmpty())
        return;
    StandardErrorBox::run(this, [this] {
        // Covers the whole run, including the moment the grid gets its rows back and its editors
        // may take the focus again.
        const FlagScope sizing(sizing_);
        BusyScope busy(prompt_);
        // The grid's always-open cell editor would follow the rows as they are
        // added and removed and write its stale value into the next current row;
        // the grid is given its rows back once the list has its size.
        DBGrid1->setDataset(nullptr);
        // The grid needs its dataset back after a failure too, or it would stay empty. Throwing
        // again lets StandardErrorBox report the error.
        try {
            checkpointList_->resize();
        } catch (...) {
            DBGrid1->setDataset(TbNokta);
            throw;
        }
        DBGrid1->setDataset(TbNokta);
    });
}

// The database numbers a new start time; the list is read again to show the
// number, and the saved time stays current. Not finding it again is no error.
void TFrTurTanim::TbSaatAfterPost() {
    // Taken before the refresh, which may change the current row. Comparing as HH:mm ignores
    // seconds, so 08:30:45 matches 08:30.
    const QString saved = TbSaat->fieldValue(QStringLiteral("SAAT")).toTime().toString(u"HH:mm");
    try {
        TbSaat->refresh();
        // Rows count from 0: with 06:00, 08:30 and 14:00 listed and 08:30 saved, row 1 becomes
        // current. If a time occurs twice, the first one wins.
        for (int row = 0; row < TbSaat->recordCount(); ++row) {
            if (TbSaat->value(row, QStringLiteral("SAAT")).toTime().toString(u"HH:mm") == saved) {
                TbSaat->setRecNo(row);
                return;
            }
        }
    } catch (const AppError&) {
    }
}

std::function<void(QObject*)> TFrTurTanim::searchRoutine() {
    // The returned function holds this window's pointer, so it must not be called after the window
    // is gone.
    return [this](QObject*) { StandardErrorBox::run(this, [this] { searchAndShow(); }); };
}

void TFrTurTanim::searchAndShow() {
    if (!workspace())
        return;
    TourFinder* finder = workspace()->tourFinder();
    if (!finder->FindTour())
        return;
    // Looks through the rows already loaded: for tour 12 among 3, 7 and 12 it selects row 2. A
    // number not among them leaves the current tour unchanged.
    for (int row = 0; row < TbTur->recordCount(); ++row) {
        if (TbTur->value(row, QStringLiteral("TURNO")).toInt() == finder->FoundTurNo()) {
            TbTur->setRecNo(row);
            return;
        }
    }
}
