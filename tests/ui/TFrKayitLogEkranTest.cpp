// The record log window on a real log database: Güncelle, the hidden Aktar and
// the rows it stores, the drawing of the rows, closing and showing again.
#include "ui/logs/TFrKayitLogEkran.h"
#include "ModalDriver.h"
#include "SuiteDatabase.h"
#include "core/AppConfig.h"
#include "core/AppPaths.h"
#include "core/LogFolder.h"
#include "logs/LogWorkingCopy.h"
#include "logs/RecordLogImport.h"
#include "storage/DatabaseSettings.h"
#include "storage/Dataset.h"
#include "storage/FirebirdEnvironment.h"
#include "storage/TFrZData.h"
#include "support/TempHome.h"
#include "ui/components/DatasetGrid.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QTest>

// Google Test finds PrintTo through the namespace of the argument type. QString is in the global
// namespace, so this function stands there too and not in the unnamed one below. Failed
// comparisons then print readable text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A serial download of three records and a USB download of five: a guard, a
// checkpoint, the metal contact and a TOM without a definition among them.
const QByteArray serialBackup = QByteArray::fromHex("010614100005D4C3B2A10000000000"
                                                    "010614100500443322110000000000"
                                                    "012614101000010000000000000000");
// Ten bytes a record, 50 in all, against fifteen a record and 45 in all for the serial backup.
// Both are stored under the same kind of file name, so the import has to tell the two layouts
// apart.
const QByteArray usbBackup = QByteArray::fromHex("02060E0800000DF0AD0B"
                                                 "02060E081E00D4C3B2A1"
                                                 "1F050E173B3BD4C3B2A1"
                                                 "02060E09000044332211"
                                                 "02060E090F00D4C3B2A1");

class TFrKayitLogEkranTest : public ::testing::Test {
protected:
    // The database is opened once for the suite, while SetUp() renews the log side for each test.
    // The definitions are inserted here directly because SuiteDatabase::addDefinitions() takes no
    // TOMID, by which the imported records find their names.
    static void SetUpTestSuite() {
        suite = new SuiteDatabase;
        suiteData = suite->data();
        QSqlQuery insert(suiteData->ZCon());
        insert.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                   "(1, 7, 'Ayşe Işık', '0000A1B2C3D4')"));
        insert.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                   "(2, 3, 'Kapı 1', '000011223344')"));
        suiteData->commitMain();
    }
    static void TearDownTestSuite() {
        delete suite;
        suite = nullptr;
        suiteData = nullptr;
    }

    // As the operation-log viewer does before it shows the window.
    void SetUp() override {
        savedData = FrZData;
        FrZData = suiteData;
        LogFolder = AppPaths::logFolder();
        // Backups of an earlier test would be listed again by Güncelle, so the folder is emptied
        // and made anew.
        QDir(LogFolder).removeRecursively();
        QDir().mkpath(LogFolder);
        // The refresh works on the data module, so FrZData must be set by now. It gives each test
        // a log database without the tables of the test before.
        LogWorkingCopy::refresh(*FrZData);
    }
    void TearDown() override {
        // The window goes first, while FrZData still points to the module it works with. If the
        // test ended before creating one, the pointer is null and the delete does nothing.
        delete window;
        LogFolder.clear();
        FrZData = savedData;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
        // An expected message box that never appeared leaves its step behind and fails the test
        // here.
        EXPECT_EQ(boxes.stepsLeft(), 0);
    }

    static void writeBackup(const QString& name, const QByteArray& bytes) {
        // The name is appended directly, so LogFolder must end with a separator. The file is
        // closed when the function returns, and its bytes are on disk before the window reads
        // them.
        QFile file(LogFolder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Reads two columns for each row, so the query must select at least two. A row with TIP 32 and
    // no SICIL becomes "32|-".
    static QStringList logRows(const QString& sql) {
        QSqlQuery query(FrZData->ZConLog());
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
        QStringList rows;
        while (query.next())
            rows.append(text(query.value(0)) + QLatin1Char('|') + text(query.value(1)));
        return rows;
    }
    static QString text(const QVariant& value) {
        // The dash keeps a null apart from an empty text or a zero in the comparisons.
        return value.isNull() ? QStringLiteral("-") : value.toString();
    }
    static bool boldRow(DatasetGrid* grid, int row) {
        // Asks the delegate for the style it would draw with, so the font can be checked without
        // painting anything.
        QStyleOptionViewItem option;
        grid->cellDelegate()->initStyleOption(&option, grid->model()->index(row, 0));
        return option.font.bold();
    }

    static inline SuiteDatabase* suite = nullptr;
    static inline TFrZData* suiteData = nullptr;

    ModalDriver boxes;
    TFrZData* savedData = nullptr;
    // The guarded pointer becomes null if the window is freed, which the test of closing relies
    // on.
    QPointer<TFrKayitLogEkran> window;
};

TEST_F(TFrKayitLogEkranTest, GuncelleListsTheBackupsAndAltVRevealsAktar) {
    writeBackup(QStringLiteral("K_20140601_103000.Vlg"), serialBackup);
    writeBackup(QStringLiteral("K_20140602_093000.Vlg"), usbBackup);
    window = new TFrKayitLogEkran;
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vardelon'den Aktarılan Kayıtlar"));
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_FALSE(window->BtnAktar()->isEnabled());
    window->show();
    EXPECT_FALSE(window->isModal());
    EXPECT_FALSE(window->BtnAktar()->isVisible());
    // Showing the window creates and opens the table, but the backups are not read before
    // Güncelle: the list is empty although two files are present.
    ASSERT_TRUE(window->QryLog()->isOpen()) << "the fresh copy gets its LOGKAYIT";
    EXPECT_EQ(window->QryLog()->recordCount(), 0);

    QTest::mouseClick(window->BtnGuncelle(), Qt::LeftButton);
    EXPECT_EQ(window->Label1()->text(), QStringLiteral("İşlem Tamamlandı."));
    // Three serial and five USB records in one list. The position then is the last row, 7, as rows
    // count from zero.
    ASSERT_EQ(window->QryLog()->recordCount(), 8);
    EXPECT_EQ(window->DBGrid1()->model()->rowCount(), 8);
    EXPECT_EQ(window->QryLog()->recNo(), 7);
    EXPECT_EQ(window->QryLog()->value(0, QStringLiteral("AdStr")).toString(),
              QStringLiteral("Ayşe Işık"));
    EXPECT_TRUE(window->BtnGuncelle()->isEnabled());
    EXPECT_TRUE(window->BtnAktar()->isEnabled());
    EXPECT_FALSE(window->BtnAktar()->isVisible());

    // Row 0 a guard, row 3 the metal contact, row 4 a TOM without a definition.
    const DatasetGridDelegate* cells = window->DBGrid1()->cellDelegate();
    // Of the rows checked, only the metal contact is red. A TOM without a definition stays black,
    // so a missing name alone does not change the colour.
    EXPECT_EQ(cells->rowColour(3), QColor(Qt::red));
    EXPECT_EQ(cells->rowColour(0), QColor(Qt::black));
    EXPECT_EQ(cells->rowColour(4), QColor(Qt::black));
    // The guard is bold, while the checkpoint in row 2 and the metal contact in row 3 are not.
    EXPECT_TRUE(boldRow(window->DBGrid1(), 0));
    EXPECT_FALSE(boldRow(window->DBGrid1(), 2));
    EXPECT_FALSE(boldRow(window->DBGrid1(), 3));

    // The key is sent to the list, where the operator's focus is likely to be, and must still
    // reveal the button. Güncelle had enabled Aktar but left it hidden.
    QTest::keyClick(window->DBGrid1(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(window->BtnAktar()->isVisible());
    QTest::mouseClick(window->BtnAktar(), Qt::LeftButton);
    EXPECT_EQ(window->Label1()->text(), QStringLiteral("İşlem Tamamlandır"));
    EXPECT_FALSE(window->BtnAktar()->isEnabled());
    EXPECT_TRUE(window->BtnGuncelle()->isEnabled());
    // Reads back what Aktar stored. The order is not that of the files: a USB record leads and the
    // three serial ones follow as rows 1 to 3. The row "-|-" is the TOM without a definition, for
    // which both type and number stay null.
    EXPECT_EQ(logRows(QStringLiteral("SELECT TIP, SICIL FROM %1 ORDER BY KAYITNO")
                          .arg(RecordLogImport::rebuildTableName())),
              (QStringList{"1|7", "1|7", "2|3", "32|-", "-|-", "1|7", "2|3", "1|7"}));
}

TEST_F(TFrKayitLogEkranTest, ClosingHidesTheWindowAndShowingReadsTheListAgain) {
    writeBackup(QStringLiteral("K_20140601_103000.Vlg"), serialBackup);
    window = new TFrKayitLogEkran;
    window->show();
    window->BtnGuncelleClick();
    ASSERT_EQ(window->QryLog()->recordCount(), 3);

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->QryLog()->isOpen());
    // A deleteLater() made by closing would take effect only when its event is delivered.
    // Delivering such events now makes the check below meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(window.isNull()) << "closing hides the window, it is not freed";

    window->show();
    EXPECT_TRUE(window->isVisible());
    // Güncelle is not pressed again, so these three rows come from the table that the first run
    // filled. The position is again the last row, 2.
    EXPECT_EQ(window->QryLog()->recordCount(), 3);
    EXPECT_EQ(window->QryLog()->recNo(), 2);
}

TEST_F(TFrKayitLogEkranTest, SkippedSlotsAreNamedAfterGuncelle) {
    // The first record is dated 31 June, a day that does not exist, and the second is valid. One
    // bad record must not cost the rest of the file.
    writeBackup(QStringLiteral("K_20140601_103000.Vlg"),
                QByteArray::fromHex("310614100005D4C3B2A10000000000"
                                    "010614100005D4C3B2A10000000000"));
    window = new TFrKayitLogEkran;
    window->show();
    QString shown;
    boxes.then<QMessageBox>([&shown](QMessageBox* box) {
        // Title and text are joined with a slash, so one comparison checks both. The message
        // counts records from 1 and names the file.
        shown = box->windowTitle() + QLatin1Char('/') + box->text();
        box->accept();
    });
    window->BtnGuncelleClick();
    EXPECT_EQ(shown, QStringLiteral("Vardelon'den Aktarılan Kayıtlar/Yedek dosyalarının okunamayan "
                                    "bölümleri listeye alınmadı:\nK_20140601_103000.Vlg, kayıt 1: "
                                    "geçersiz tarih/saat 31.06.2014 10:00:05"));
    EXPECT_EQ(window->QryLog()->recordCount(), 1);
}

// A failing table statement stops the run in the error box; Güncelle stays off.
TEST_F(TFrKayitLogEkranTest, AFailingGuncelleShowsTheErrorAndStaysDisabled) {
    window = new TFrKayitLogEkran;
    window->show();
    QSqlQuery view(FrZData->ZConLog());
    // The view can be created only after show(), which makes LOGKAYIT. Firebird refuses to drop a
    // table that a view depends on, and this makes the table work of Güncelle fail.
    ASSERT_TRUE(view.exec(QStringLiteral("CREATE VIEW V_KAYIT AS SELECT SAAT FROM LOGKAYIT")));
    QString shown;
    boxes.then<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    window->BtnGuncelleClick();
    // Only the beginning is compared, since the rest of the message comes from the database.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("SQL komutu çalıştırılamadı: ")))
        << shown.toStdString();
    EXPECT_FALSE(window->BtnGuncelle()->isEnabled());
    EXPECT_FALSE(window->BtnAktar()->isEnabled());
}

} // namespace
