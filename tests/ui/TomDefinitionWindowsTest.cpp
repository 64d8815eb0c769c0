// The TOM definition window and the bulk TOM wizard in the main window, with
// the probe simulator serving a USB probe over the socket bridge: definitions
// made and given their TOMs through the windows as the operator does it, then
// a download that finds them. The rules themselves are the definitions tests'.
#include "MainWindowGlobals.h"
#include "MainWindowStart.h"
#include "ModalDriver.h"
#include "core/QtPrinters.h"

#include "core/OperatorPrompt.h"
#include "core/TipNames.h"
#include "definitions/DatasetDefinitionTarget.h"
#include "device/EventWait.h"
#include "device/SimulatedProbe.h"
#include "device/TomId.h"
#include "device/UsbProbeExchange.h"
#include "device/UsbState.h"
#include "operations/PatrolDownload.h"
#include "storage/Dataset.h"
#include "storage/TFrZData.h"
#include "support/RecordingPrompt.h"
#include "support/TempHome.h"
#include "support/TestPrograms.h"
#include "ui/app/TFrmAna.h"
#include "ui/components/DatasetGrid.h"
#include "ui/components/DatasetPictureBox.h"
#include "ui/definitions/TFrBul.h"
#include "ui/definitions/TFrGuzergah.h"
#include "ui/definitions/TFrUsbCokluTom.h"
#include "ui/definitions/TFrUsbTomTanit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr quint32 CheckpointTom = 0xA1B2C3D4;
constexpr quint32 GuardTom = 0x00C0FFEE;
const QList<quint32> WizardToms = {0xB0000001, 0xB0000002, 0xB0000003};

// Four records, in this order: the checkpoint's TOM, then the three TOMs the
// wizard gives away.
const QByteArray FourRecords = R"({"probeNumber": 7, "records": [
    {"date": "2014-06-15", "time": "08:00:00", "tom": 2712847316},
    {"date": "2014-06-15", "time": "08:10:00", "tom": 2952790017},
    {"date": "2014-06-15", "time": "08:20:00", "tom": 2952790018},
    {"date": "2014-06-15", "time": "08:30:00", "tom": 2952790019}]})";

QStringList rows(const QString& sql) {
    QSqlQuery query(FrZData->ZCon());
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString();
    QStringList result;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << query.value(i).toString().trimmed();
        result << fields.join(u'|');
    }
    return result;
}

QStringList definitions() {
    return rows(QStringLiteral("SELECT TIP, SICIL, AD, TOMID FROM TANIMLAR ORDER BY SICIL"));
}

class TomDefinitionWindowsTest : public ::testing::Test {
protected:
    void TearDown() override {
        delete window;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }

    // The main window, with the simulator's USB probe when `scenario` is given,
    // and the TOM definition window opened from its menu.
    void start(const QByteArray& scenario = {}) {
        if (!scenario.isEmpty()) {
            ASSERT_TRUE(probe.launchSimulator(scenario, {QStringLiteral("--touch-input")}))
                << probe.error().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(
            startMainWindow(window, scenario.isEmpty() ? QString() : probe.endpoint()));
        tom = openTomWindow();
        ASSERT_NE(tom, nullptr);
        tom->setPrompt(prompt);
        // The record commands follow the window's table once the idle update ran.
        ASSERT_TRUE(waitUntil([&] { return menuItem("DataSetInsert1")->isEnabled(); }));
    }
    TFrUsbTomTanit* openTomWindow() {
        menuItem("TOMTanmlama1")->trigger();
        return window->workspace().window<TFrUsbTomTanit>();
    }
    // The key goes where the operator's focus is; a closed modal window may have
    // left the main window inactive.
    void focus(QWidget* widget) {
        window->activateWindow();
        widget->setFocus();
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == widget; }));
    }
    QAction* menuItem(const char* name) { return mainMenuItem(window, name); }
    template <class T> T* control(const char* name) {
        T* found = tom->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void press(const char* button) { control<QPushButton>(button)->click(); }
    // The main window's record commands, as the toolbar's keys run them.
    void key(Qt::Key key) { QTest::keyClick(tom->focusWidget() ? tom->focusWidget() : tom, key); }
    // Typed letter by letter, as the keyboard sends Turkish letters.
    void type(const char* field, const QString& text) {
        typeLetters(control<QLineEdit>(field), text);
    }
    QString counters() { return tom->recordCounter()->text() + u' ' + tom->tomCounter()->text(); }
    Dataset& table() { return *tom->table(); }
    void show(int tip, int sicil) {
        const int row = tom->target().rowOf(tip, sicil);
        ASSERT_GE(row, 0);
        table().setRecNo(row);
    }
    static int rowOfSicil(const Dataset& rows, int sicil) {
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.value(row, QStringLiteral("SICIL")).toInt() == sicil)
                return row;
        return -1;
    }
    QString current(const char* field) {
        return table().fieldValue(QString::fromLatin1(field)).toString().trimmed();
    }
    // Touches `value` with the probe; the operator then confirms what the probe read.
    void touchAndConfirm(quint32 value) {
        ASSERT_FALSE(probe.touch(value).isEmpty());
        prompt.reply(PromptAnswer::Ok);
        prompt.reply(PromptAnswer::Yes);
    }
    QString lastMessage() const {
        return prompt.shown.isEmpty() ? QString() : prompt.shown.constLast().text;
    }

    TempHome home;
    MainWindowGlobals globals;
    SilentPrompt silent;
    SimulatedProbe probe{ProbeKind::Usb, silent,
                         builtProgram(QStringLiteral("vardelon-probe-sim"))};
    RecordingPrompt prompt;
    ModalDriver boxes;
    TFrmAna* window = nullptr;
    TFrUsbTomTanit* tom = nullptr;
};

TEST_F(TomDefinitionWindowsTest, DefinitionsGetTheirTomsThroughTheWindowsAndADownloadFindsThem) {
    start(FourRecords);
    EXPECT_EQ(tom->windowTitle(), QStringLiteral("Tom Tanıtımı"));
    EXPECT_EQ(tom->minimumWidth(), 826);
    EXPECT_EQ(counters(), QStringLiteral("0/ 0 0"));
    EXPECT_EQ(openTomWindow(), tom);
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);

    // "Tanıt" without a definition stores nothing; it is refused before the
    // probe is read.
    press("Button1");
    EXPECT_TRUE(definitions().isEmpty());
    EXPECT_EQ(prompt.shown.size(), 1);

    // A guard: the first new row of the run, renamed with a long Turkish name.
    key(Qt::Key_F5);
    EXPECT_EQ(current("SICIL") + u'|' + current("TIP") + u'|' + current("AD"),
              QStringLiteral("1|1|Güvenlik Görevlisi 1"));
    // Nor does "Tanıt" on the new row before it is saved.
    press("Button1");
    EXPECT_EQ(table().state(), Dataset::State::Insert);
    EXPECT_TRUE(definitions().isEmpty());
    EXPECT_EQ(prompt.shown.size(), 2);
    const QString longName = QStringLiteral("Şükrü Ağaoğlu İğdeli Çöğürlüoğulları Ğüşi");
    ASSERT_EQ(longName.size(), 41);
    const QString fortyLetters = longName.left(40);
    type("DBEdit2", longName); // the edit stops at the column's 40 letters
    key(Qt::Key_F7);
    ASSERT_EQ(table().state(), Dataset::State::Browse);

    // A checkpoint: the next row still starts as a guard, the type chooser makes it a checkpoint.
    key(Qt::Key_F5);
    EXPECT_EQ(current("SICIL") + u'|' + current("TIP") + u'|' + current("AD"),
              QStringLiteral("2|1|Güvenlik Görevlisi 2"));
    control<QComboBox>("DBValComboBox1")->setCurrentText(TipName(2));
    type("DBEdit2", QStringLiteral("Kapı"));
    key(Qt::Key_F7);
    // After a checkpoint was saved, a new row is the next checkpoint.
    key(Qt::Key_F5);
    EXPECT_EQ(current("SICIL") + u'|' + current("TIP") + u'|' + current("AD"),
              QStringLiteral("3|2|Kontrol Noktası 3"));
    key(Qt::Key_F7);
    key(Qt::Key_F5);
    key(Qt::Key_F7);
    EXPECT_EQ(definitions(),
              (QStringList{QStringLiteral("1|1|") + fortyLetters + u'|',
                           QStringLiteral("2|2|Kapı|"), QStringLiteral("2|3|Kontrol Noktası 3|"),
                           QStringLiteral("2|4|Kontrol Noktası 4|")}));
    EXPECT_EQ(counters(), QStringLiteral("%1/ 4 0").arg(table().recNo() + 1));

    // Capture: the checkpoint, then the guard, each from the TOM touched last.
    show(2, 2);
    touchAndConfirm(CheckpointTom);
    press("Button1");
    EXPECT_EQ(lastMessage(), QStringLiteral("TOM Tanıtma işlemi başarıyla tamamlandı..."));
    EXPECT_EQ(current("TOMID"), FormatTomId(CheckpointTom));
    EXPECT_EQ(counters(), QStringLiteral("%1/ 4 1").arg(table().recNo() + 1));
    show(1, 1);
    touchAndConfirm(GuardTom);
    press("Button1");
    EXPECT_EQ(current("TOMID"), FormatTomId(GuardTom));
    EXPECT_EQ(tom->tomCounter()->text(), QStringLiteral("2"));

    // Find: the list moves from the guard to the checkpoint.
    touchAndConfirm(CheckpointTom);
    press("Button2");
    EXPECT_EQ(table().recNo(), tom->target().rowOf(2, 2));
    EXPECT_EQ(tom->grid()->currentIndex().row(), table().recNo());

    // Clear the guard's TOM again.
    show(1, 1);
    prompt.reply(PromptAnswer::Yes);
    press("Button3");
    EXPECT_EQ(current("TOMID"), QString());
    EXPECT_EQ(tom->tomCounter()->text(), QStringLiteral("1"));

    // The wizard: three TOMs touched after the probe was prepared, given to the
    // guard and the two checkpoints without TOM.
    QStringList read;
    QStringList given;
    boxes.then<TFrUsbCokluTom>([&](TFrUsbCokluTom* wizard) {
        EXPECT_EQ(wizard->windowTitle(), QStringLiteral("Tom Tanıtma Sihirbazı"));
        wizard->ileriButton()->click();
        ASSERT_EQ(wizard->pages()->currentIndex(), BulkTomWizard::ReadingPage);
        for (quint32 value : WizardToms)
            ASSERT_FALSE(probe.touch(value).isEmpty());
        wizard->ileriButton()->click();
        ASSERT_EQ(wizard->pages()->currentIndex(), BulkTomWizard::SelectionPage);
        for (int i = 0; i < wizard->tomList()->count(); ++i)
            read << wizard->tomList()->item(i)->text();
        const int sicils[] = {1, 3, 4};
        for (int entry = 0; entry < 3; ++entry) {
            wizard->definitions()->setRecNo(rowOfSicil(*wizard->definitions(), sicils[entry]));
            wizard->tomList()->setCurrentRow(entry);
            wizard->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        }
        for (int i = 0; i < wizard->tomList()->count(); ++i)
            given << wizard->tomList()->item(i)->text();
        wizard->sonButton()->click();
    });
    QTest::keyClick(tom->grid(), Qt::Key_F9);
    EXPECT_EQ(boxes.stepsLeft(), 0);
    EXPECT_EQ(read,
              (QStringList{QStringLiteral("1-) 0000B0000001"), QStringLiteral("2-) 0000B0000002"),
                           QStringLiteral("3-) 0000B0000003")}));
    EXPECT_EQ(given, (QStringList{QStringLiteral("1-) ") + fortyLetters,
                                  QStringLiteral("2-) Kontrol Noktası 3"),
                                  QStringLiteral("3-) Kontrol Noktası 4")}));
    // The window read its list again.
    EXPECT_EQ(table().value(tom->target().rowOf(2, 4), QStringLiteral("TOMID")).toString(),
              FormatTomId(WizardToms[2]));
    EXPECT_EQ(tom->tomCounter()->text(), QStringLiteral("4"));

    // The download stores each record under the definition that carries its TOM.
    UsbProbeExchange link(window->usbLink());
    const PatrolDownloadResult result = PatrolDownload(*FrZData, silent).run(link, false);
    EXPECT_EQ(result.stored, 4);
    EXPECT_EQ(rows(QStringLiteral("SELECT TIP, SICIL FROM ") + CurrentDeTable +
                   QStringLiteral(" ORDER BY ZAMAN")),
              (QStringList{QStringLiteral("2|2"), QStringLiteral("1|1"), QStringLiteral("2|3"),
                           QStringLiteral("2|4")}));
}

// F9 belongs to the TOM window while it is active; elsewhere it is the main
// window's refresh.
TEST_F(TomDefinitionWindowsTest, F9OpensTheWizardInTheTomWindowAndRefreshesElsewhere) {
    start();
    QSignalSpy refreshes(menuItem("DataSetRefresh1"), &QAction::triggered);
    boxes.then<TFrUsbCokluTom>([](TFrUsbCokluTom* wizard) {
        EXPECT_EQ(wizard->pages()->currentIndex(), BulkTomWizard::WelcomePage);
        EXPECT_FALSE(wizard->geriButton()->isEnabled());
        wizard->sonButton()->click();
    });
    focus(tom->grid());
    QTest::keyClick(tom->grid(), Qt::Key_F9);
    EXPECT_EQ(boxes.stepsLeft(), 0);
    EXPECT_EQ(refreshes.count(), 0);

    menuItem("Gzergah1")->trigger();
    auto* routes = window->workspace().window<TFrGuzergah>();
    ASSERT_NE(routes, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return window->workspace().ActiveDataSource()->dataset() == routes->table() &&
               menuItem("DataSetRefresh1")->isEnabled();
    }));
    focus(routes->grid());
    QTest::keyClick(routes->grid(), Qt::Key_F9);
    EXPECT_EQ(refreshes.count(), 1);
}

TEST_F(TomDefinitionWindowsTest, DeletingAsksAndOtherKindsShowAsInvalid) {
    start();
    QSqlQuery insert(FrZData->ZCon());
    for (const char* sql : {"INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES (3, 1, 'Yangın', "
                            "'0000000000F1')",
                            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (7, 2, 'Eski')"})
        ASSERT_TRUE(insert.exec(QString::fromLatin1(sql)));
    // Rows another program added show in the list and the counters once it is read again.
    table().refresh();
    EXPECT_EQ(counters(), QStringLiteral("1/ 2 1"));
    EXPECT_EQ(table().value(0, QStringLiteral("TipStr")).toString(), TipName(3));
    EXPECT_EQ(table().value(1, QStringLiteral("TipStr")).toString(), QStringLiteral("Geçersiz..."));

    prompt.reply(PromptAnswer::No);
    key(Qt::Key_F6);
    EXPECT_EQ(table().recordCount(), 2);
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_EQ(prompt.shown[0].text, QStringLiteral("Kayıt silmeyi seçtiniz!!!\nGeri dönülemez "
                                                   "olarak silmeyi onaylıyor musunuz?"));
    EXPECT_EQ(prompt.shown[0].caption, QStringLiteral("Silme"));
    EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompt.defaults, QList<PromptAnswer>{PromptAnswer::No});
    prompt.reply(PromptAnswer::Yes);
    key(Qt::Key_F6);
    EXPECT_EQ(table().recordCount(), 1);
    EXPECT_EQ(counters(), QStringLiteral("1/ 1 0"));
}

TEST_F(TomDefinitionWindowsTest, ThePhotoBoxShowsThePictureFileOrSaysWhyNot) {
    start();
    QSqlQuery insert(FrZData->ZCon());
    ASSERT_TRUE(
        insert.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 1, 'Ali')")));
    table().refresh();
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("ali.bmp"));
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(picture));
    const QString broken = folder.filePath(QStringLiteral("bozuk.jpg"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    auto* remove = control<QPushButton>("BitBtn2");
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(tom->photoDialog()->windowTitle(), QStringLiteral("Resim Seç.."));
    struct Case {
        QString path;
        bool picture;
        QString text;
    };
    const Case cases[] = {
        {picture, true, QString()},
        {folder.filePath(QStringLiteral("yok.jpg")), false, DatasetPictureBox::MissingText},
        {broken, false, DatasetPictureBox::UnreadableText},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.path.toStdString());
        tom->setPhoto(each.path);
        EXPECT_EQ(current("FOTO"), each.path);
        EXPECT_EQ(tom->photoBox()->hasPicture(), each.picture);
        EXPECT_EQ(tom->photoBox()->text(), each.text);
        EXPECT_TRUE(remove->isEnabled());
    }
    prompt.reply(PromptAnswer::Yes);
    remove->click();
    EXPECT_EQ(current("FOTO"), QString());
    EXPECT_FALSE(tom->photoBox()->hasPicture());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(prompt.shown.constLast().text,
              QStringLiteral("Bu personele ait resim silinecek!!!\n Emin misiniz?"));
}

} // namespace

namespace {

// F3 searches the definitions and moves the list to the one chosen; a
// cancelled search leaves it where it was.
TEST_F(TomDefinitionWindowsTest, TheSearchMovesTheListToTheDefinitionFound) {
    start();
    QSqlQuery insert(FrZData->ZCon());
    for (const char* sql : {"INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (1, 7, 'Ali')",
                            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 7, 'Arka Kapı')",
                            "INSERT INTO TANIMLAR (TIP, SICIL, AD) VALUES (2, 8, 'Ön Kapı')"})
        ASSERT_TRUE(insert.exec(QString::fromUtf8(sql)));
    table().refresh();
    ASSERT_TRUE(waitUntil([&] { return menuItem("ActBul")->isEnabled(); }));

    boxes.then<TFrBul>([](TFrBul* search) {
        QTest::keyClicks(search->textEdit(), QStringLiteral("arka"));
        search->accept();
    });
    menuItem("ActBul")->trigger();
    EXPECT_EQ(table().recNo(), tom->target().rowOf(2, 7));

    boxes.then<TFrBul>([](TFrBul* search) { search->reject(); });
    table().first();
    menuItem("ActBul")->trigger();
    EXPECT_EQ(table().recNo(), 0);
    EXPECT_EQ(boxes.stepsLeft(), 0);
}

} // namespace
