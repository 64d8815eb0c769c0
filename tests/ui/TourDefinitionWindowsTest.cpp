// The tour definition window and the tour search window, opened from the main
// window's menu on a real embedded database and driven as the operator drives
// them: a tour made with two start times and three checkpoints, reopened,
// its checkpoint count lowered, found with F3 and deleted; and the same tour
// through vardelon-cli, which prints it as the window left it.
#include "MainWindowGlobals.h"
#include "MainWindowStart.h"
#include "ModalDriver.h"
#include "definitions/CheckpointChooser.h"
#include "storage/Dataset.h"
#include "storage/DatasetTableModel.h"
#include "storage/SqlStatement.h"
#include "support/CliRunner.h"
#include "support/TempHome.h"
#include "ui/app/TFrmAna.h"
#include "ui/app/Workspace.h"
#include "ui/components/DataNavigator.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"
#include "ui/definitions/TFrBulTur.h"
#include "ui/definitions/TFrTurTanim.h"
#include "ui/definitions/TourFinder.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

namespace {

class TourDefinitionWindowsTest : public ::testing::Test {
protected:
    void TearDown() override {
        delete window;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }

    // The main window over a database with three checkpoints and a guard, and
    // the tour window opened from its menu.
    void start() {
        ASSERT_NO_FATAL_FAILURE(startMainWindow(window));
        for (const QVariantList& row : QList<QVariantList>{{1, 5, QStringLiteral("Ayşe")},
                                                           {2, 11, QStringLiteral("Kapı")},
                                                           {2, 12, QStringLiteral("Depo")},
                                                           {2, 13, QStringLiteral("Çatı")},
                                                           {2, 40000, QStringLiteral("Uzak")}})
            SqlStatement::run(
                FrZData->ZCon(),
                QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (?, ?, ?)"), row,
                QStringLiteral("test: "));
        FrZData->commitMain();
        open();
    }
    void open() {
        menuItem("TurTanmlama1")->trigger();
        tours = window->workspace().window<TFrTurTanim>();
        ASSERT_NE(tours, nullptr);
        ASSERT_TRUE(waitUntil([&] { return menuItem("DataSetInsert1")->isEnabled(); }));
    }
    QAction* menuItem(const char* name) { return mainMenuItem(window, name); }
    // The main window's record commands and F3 ("Ara"), as their keys run them.
    void command(const char* action) {
        QAction* item = menuItem(action);
        ASSERT_NE(item, nullptr) << action;
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
    }
    QString current(const char* field) {
        return tours->tours()->fieldValue(QLatin1String(field)).toString().trimmed();
    }
    static QStringList column(const Dataset& rows, const char* field,
                              const char* format = nullptr) {
        QStringList values;
        for (int row = 0; row < rows.recordCount(); ++row) {
            const QVariant value = rows.value(row, QLatin1String(field));
            values.append(format ? value.toTime().toString(QLatin1String(format))
                                 : value.toString());
        }
        return values;
    }
    // A new row stays where it was inserted until the tours are read again, so
    // tours are found by number.
    void showTour(int turNo) {
        Dataset& rows = *tours->tours();
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.value(row, QStringLiteral("TURNO")).toInt() == turNo)
                rows.setRecNo(row);
        ASSERT_EQ(current("TURNO"), QString::number(turNo));
    }
    // The checkpoint grid's cell of `field` on `row`.
    QModelIndex cell(int row, const char* field) {
        const QAbstractItemModel* model = tours->checkpointGrid()->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (index.data(DatasetTableModel::FieldNameRole).toString() == QLatin1String(field))
                return index;
        }
        ADD_FAILURE() << "no column " << field;
        return {};
    }
    // What the checkpoint grid shows in a cell.
    QString shown(int row, const char* field) {
        DatasetGrid* grid = tours->checkpointGrid();
        const QModelIndex index = cell(row, field);
        return grid->cellDelegate()->cellEditor(index)
                   ? grid->cellDelegate()->cellEditor(index)->text(index.data(Qt::EditRole))
                   : index.data().toString();
    }
    void typeInto(QWidget* field, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The start time typed in a new row of the start-time list and saved with its navigator.
    void addStartTime(const QTime& time) {
        tours->startTimeNavigator()->button(DataNavigator::Insert)->click();
        tours->startTimes()->setFieldValue(QStringLiteral("SAAT"), time);
        tours->startTimeNavigator()->button(DataNavigator::Post)->click();
    }
    // The answer to the next message box, keeping its text.
    void answerNextBox(QMessageBox::StandardButton answer, QString* text = nullptr) {
        boxes.then<QMessageBox>([answer, text](QMessageBox* box) {
            if (text)
                *text = box->windowTitle() + u'|' + box->text();
            box->button(answer) ? box->button(answer)->click() : box->accept();
        });
    }
    // The checkpoint grid's drop-down on `row`, opened.
    QComboBox* openChooser(int row) {
        DatasetGrid* grid = tours->checkpointGrid();
        const QModelIndex index = cell(row, "NOKTA");
        grid->setCurrentIndex(index); // the editor is always shown ...
        if (!shownChooser())
            grid->edit(index); // ... once the current cell changes
        if (QComboBox* box = shownChooser())
            return box;
        ADD_FAILURE() << "no drop-down on row " << row;
        return nullptr;
    }
    // The open drop-down; closed ones wait hidden for their deletion.
    QComboBox* shownChooser() {
        for (QComboBox* box : tours->checkpointGrid()->viewport()->findChildren<QComboBox*>())
            if (box->isVisible())
                return box;
        return nullptr;
    }
    void choosePoint(int row, const QString& name) {
        QComboBox* box = openChooser(row);
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(box->findText(name));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    CliRun cli(const QStringList& arguments) { return runCli(arguments, home.path()); }
    TempHome home;
    MainWindowGlobals globals;
    ModalDriver boxes;
    TFrmAna* window = nullptr;
    TFrTurTanim* tours = nullptr;
};

TEST_F(TourDefinitionWindowsTest, ATourIsMadeReopenedChangedFoundAndDeleted) {
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_EQ(tours->windowTitle(), QStringLiteral("Tur Tanımları"));
    EXPECT_EQ(menuItem("TurTanmlama1")->text(), QStringLiteral("Tur Tanımlama"));
    EXPECT_EQ(menuItem("TurTanmlama1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    menuItem("TurTanmlama1")->trigger();
    EXPECT_EQ(window->workspace().window<TFrTurTanim>(), tours);
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(column(*tours->checkpointChoices(), "AD"),
              (QStringList{"YOK", "Kapı", "Depo", "Çatı", "Uzak"}));

    // A new tour with its rules.
    command("DataSetInsert1");
    EXPECT_EQ(current("TURNO") + u'|' + current("AD"), QStringLiteral("1|Tur 1"));
    typeInto(tours->nameEdit(), QStringLiteral("Gece Turu"));
    typeInto(tours->ruleField(QStringLiteral("TBASMIN")), QStringLiteral("0010"));
    typeInto(tours->ruleField(QStringLiteral("TSUREMAX")), QStringLiteral("0130"));
    tours->orderBox()->click();
    typeInto(tours->pointCountEdit(), QStringLiteral("3"));
    QTest::keyClick(tours->pointCountEdit(), Qt::Key_Return);
    EXPECT_EQ(tours->tours()->state(), Dataset::State::Browse) << "the tour is saved first";
    EXPECT_EQ(current("AD") + u'|' + current("SIRALI") + u'|' + current("NMAX"),
              QStringLiteral("Gece Turu|T|3"));
    EXPECT_EQ(tours->tours()->fieldValue(QStringLiteral("TBASMIN")).toTime(), QTime(0, 10));
    EXPECT_EQ(tours->tours()->fieldValue(QStringLiteral("TSUREMAX")).toTime(), QTime(1, 30));
    Dataset& points = *tours->checkpoints();
    EXPECT_EQ(column(points, "SIRA"), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(shown(0, "NOKTA") + u'|' + shown(1, "NOKTA") + u'|' + shown(2, "NOKTA"),
              QStringLiteral("YOK|YOK|YOK"));
    EXPECT_EQ(shown(0, "SURE1") + u'|' + shown(0, "SURE2"), QStringLiteral("00:00|00:00"));

    // The points are chosen by name in the grid's drop-down; one whose number
    // NOKTA cannot hold is refused. No fourth row fits.
    QString tooLarge;
    answerNextBox(QMessageBox::Ok, &tooLarge);
    choosePoint(0, QStringLiteral("Uzak"));
    EXPECT_TRUE(tooLarge.contains(QStringLiteral("40000 numaralı kontrol noktası tura eklenemez")))
        << tooLarge.toStdString();
    QTest::keyClick(openChooser(0), Qt::Key_Escape);
    for (const auto& [row, name] : {std::pair{0, "Kapı"}, {1, "Depo"}, {2, "Çatı"}})
        choosePoint(row, QString::fromUtf8(name));
    points.post();
    EXPECT_EQ(column(points, "NOKTA"), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(shown(2, "NOKTA"), QStringLiteral("Çatı"));
    points.insert();
    EXPECT_EQ(points.recordCount(), 3);
    EXPECT_EQ(points.state(), Dataset::State::Browse);

    // Start times in the order entered; a row without a time is refused.
    addStartTime(QTime(14, 0));
    addStartTime(QTime(8, 0));
    Dataset& starts = *tours->startTimes();
    EXPECT_EQ(column(starts, "SAAT", "HH:mm"), (QStringList{"14:00", "08:00"}));
    EXPECT_EQ(starts.recNo(), 1) << "the saved time stays current";
    QString refusal;
    answerNextBox(QMessageBox::Ok, &refusal);
    tours->startTimeNavigator()->button(DataNavigator::Insert)->click();
    starts.setFieldValue(QStringLiteral("SAAT"), QVariant()); // typed, then cleared
    tours->startTimeNavigator()->button(DataNavigator::Post)->click();
    EXPECT_TRUE(refusal.endsWith(
        QStringLiteral("Devriye başlangıç saati boş bırakılamaz: saati yazın ya da satırı silin.")))
        << refusal.toStdString();
    EXPECT_EQ(starts.state(), Dataset::State::Insert);
    tours->startTimeNavigator()->button(DataNavigator::Cancel)->click();
    EXPECT_EQ(starts.recordCount(), 2);

    // What the window made, as the command line prints it.
    FrZData->commitMain();
    const CliRun made = cli({QStringLiteral("tour"), QStringLiteral("show"), QStringLiteral("1")});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("Başlangıç saatleri: 14:00, 08:00\n")));
    EXPECT_TRUE(made.out.contains(QStringLiteral("Sıralı: Evet\n")));
    const CliRun madeJson = cli({QStringLiteral("--json"), QStringLiteral("tour"),
                                 QStringLiteral("show"), QStringLiteral("1")});
    QFile saved(home.path() + QStringLiteral("tur1.json"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    saved.write(madeJson.out.toUtf8());
    saved.close();

    // Reopened: NMAX from 3 down to 1 deletes the positions 3 and then 2.
    tours->close();
    ASSERT_EQ(window->workspace().window<TFrTurTanim>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(current("AD"), QStringLiteral("Gece Turu"));
    EXPECT_EQ(tours->newTourDefaults().LastTurNo(), 1);
    QList<int> deleted;
    QObject::connect(tours->checkpoints(), &Dataset::beforeDelete, tours, [&](bool&) {
        deleted.append(tours->checkpoints()->fieldValue(QStringLiteral("SIRA")).toInt());
    });
    typeInto(tours->pointCountEdit(), QStringLiteral("1"));
    QTest::keyClick(tours->pointCountEdit(), Qt::Key_Return);
    EXPECT_EQ(deleted, (QList<int>{3, 2}));
    EXPECT_EQ(column(*tours->checkpoints(), "NOKTA"), (QStringList{"11"}));
    EXPECT_EQ(column(*tours->startTimes(), "SAAT", "HH:mm"), (QStringList{"14:00", "08:00"}));

    // A second tour, then F3 finds the first by a part of its name.
    command("DataSetInsert1");
    EXPECT_EQ(current("TURNO"), QStringLiteral("2"));
    command("DataSetPost1");
    boxes.then<TFrBulTur>([](TFrBulTur* search) {
        EXPECT_EQ(search->windowTitle(), QStringLiteral("Tur Arama"));
        EXPECT_EQ(search->result()->recordCount(), 2) << "an empty text lists every tour";
        // The list keys move the result, not the text box's cursor.
        QTest::keyClick(search->textEdit(), Qt::Key_End);
        EXPECT_EQ(search->result()->recNo(), 1);
        QTest::keyClick(search->textEdit(), Qt::Key_Up);
        EXPECT_EQ(search->result()->recNo(), 0);
        QTest::keyClicks(search->textEdit(), QStringLiteral("GECE"));
        EXPECT_EQ(search->result()->recordCount(), 1);
        search->okButton()->click();
    });
    command("ActBul");
    EXPECT_EQ(current("TURNO"), QStringLiteral("1"));
    // The search comes back with its text; cancelling it keeps the current tour.
    showTour(2);
    boxes.then<TFrBulTur>([](TFrBulTur* search) {
        EXPECT_EQ(search->textEdit()->text(), QStringLiteral("GECE"));
        EXPECT_EQ(search->result()->recordCount(), 1);
        search->cancelButton()->click();
    });
    command("ActBul");
    EXPECT_EQ(current("TURNO"), QStringLiteral("2"));
    EXPECT_EQ(window->workspace().tourFinder()->FoundTurNo(), 1);

    // Deleting asks; No keeps everything, Yes takes the tour with its rows.
    showTour(1);
    QString question;
    answerNextBox(QMessageBox::No, &question);
    command("DataSetDelete1");
    EXPECT_EQ(question, QStringLiteral("Silme|Bu Turu silmeyi seçtiniz!!!\nGeri dönülemez olarak "
                                       "silmeyi onaylıyor musunuz?"));
    EXPECT_EQ(tours->tours()->recordCount(), 2);
    answerNextBox(QMessageBox::Yes);
    command("DataSetDelete1");
    EXPECT_EQ(column(*tours->tours(), "TURNO"), (QStringList{"2"}));
    const CliRun gone = cli({QStringLiteral("tour"), QStringLiteral("show"), QStringLiteral("1")});
    EXPECT_EQ(gone.exitCode, 1) << "the deletion is committed";
    for (const char* table : {"TUR1", "TUR2"}) {
        QSqlQuery left = SqlStatement::run(
            FrZData->ZCon(),
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TURNO = 1").arg(QLatin1String(table)), {},
            QStringLiteral("test: "));
        ASSERT_TRUE(left.next());
        EXPECT_EQ(left.value(0).toInt(), 0) << table;
    }

    // The same tour saved from the command line prints as the window's did.
    const CliRun resaved = cli({QStringLiteral("tour"), QStringLiteral("save"), saved.fileName()});
    ASSERT_EQ(resaved.exitCode, 0) << resaved.err.toStdString();
    EXPECT_EQ(cli({QStringLiteral("tour"), QStringLiteral("show"), QStringLiteral("1")}).out,
              made.out);
    const QString today = QDate::currentDate().toString(u"dd.MM.yyyy");
    const CliRun audit =
        cli({QStringLiteral("audit"), QStringLiteral("--tour"), QStringLiteral("1"),
             QStringLiteral("--from"), today, QStringLiteral("--to"), today});
    EXPECT_EQ(audit.exitCode, 0) << audit.err.toStdString();
}

} // namespace
