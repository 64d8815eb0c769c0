// The settings window "Tanımlar": its controls, how they are filled from the
// configuration, what values() hands back, and the browse button's wiring.
#include "ModalDriver.h"
#include "core/AppConfig.h"
#include "ui/app/TFrSec.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The window is a member, so it is constructed before SetUp() fills AppConfig. The tests therefore
// see the values below only because showing the window reads the configuration, not its
// constructor.
class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy is taken before the first assignment. TearDown() puts the whole structure back,
        // so a field changed inside a test, such as OtoSil, does not reach the next one.
        saved = AppConfig;
        AppConfig.VeriTabani = QStringLiteral("/srv/vardelon/Veri/");
        AppConfig.Firma = QStringLiteral("Örnek Güvenlik A.Ş.");
        AppConfig.Kullanici = QStringLiteral("Ayşe Çalışkan");
        AppConfig.ComPort = QStringLiteral("/dev/ttyUSB0");
        AppConfig.OtoSil = 1;
    }
    void TearDown() override { AppConfig = saved; }

    template <class T> T* child(const char* name) {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        // The failure message names the missing control before the null pointer goes back to the
        // caller.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* name) { return child<QLineEdit>(name)->text(); }

    cnfg saved;
    TFrSec window;
};

TEST_F(SettingsWindowTest, ControlsCaptionsAndSize) {
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tanımlar"));
    EXPECT_EQ(window.size(), QSize(423, 296));
    // Equal minimum and maximum sizes mean that the operator cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    auto* tabs = child<QTabWidget>("PageControl1");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Genel"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Veri"));

    QStringList labels;
    // Captions are looked up by text among all labels, so neither the object names of the labels
    // nor their order matters here.
    for (const QLabel* label : window.findChildren<QLabel*>())
        labels << label->text();
    for (const char* caption :
         {"Firma Adı :", "Kullanıcı Adı ve Soyadı :", "Haberleşme Portu:", "Veritabanı"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(caption))) << caption;

    EXPECT_EQ(child<QCheckBox>("CheckBox1")->text(),
              QStringLiteral("Kayıtları aktardıktan sonra sil"));
    // The port control exists but stays hidden while its window is shown. It has no list entries
    // either, so the port that another test reads from currentText() is text held by the control
    // and not a chosen item.
    EXPECT_TRUE(child<QComboBox>("ComComboBox1")->isHidden());
    EXPECT_EQ(child<QComboBox>("ComComboBox1")->count(), 0);
    EXPECT_EQ(child<QPushButton>("BitBtn4")->text(), QStringLiteral("..."));
    EXPECT_EQ(child<QPushButton>("BitBtn2")->text(), QStringLiteral("Vazgeç"));
    EXPECT_EQ(child<QPushButton>("BitBtn1")->text(), QStringLiteral("Tamam"));

    auto* dialog = child<QFileDialog>("SaveDialog1");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Vardelon Vertitabanı (*.gdb)")});
}

TEST_F(SettingsWindowTest, ShowingFillsTheFieldsFromTheConfiguration) {
    struct Case {
        qint32 otoSil;
        bool checked;
    };
    // OtoSil is a number but the box has two states: zero clears it, anything else checks it,
    // negative values included. The order of the cases makes the box change in both directions.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{7, true}, Case{-1, true}}) {
        AppConfig.OtoSil = c.otoSil;
        window.show();
        EXPECT_EQ(child<QCheckBox>("CheckBox1")->isChecked(), c.checked) << c.otoSil;
        // Showing a window that is already visible does nothing, so it has to be hidden for the
        // next show() to fill the fields again.
        window.hide();
    }
    window.show();
    EXPECT_EQ(text("EdVeriTabani"), QStringLiteral("/srv/vardelon/Veri/"));
    EXPECT_EQ(text("Firma"), QStringLiteral("Örnek Güvenlik A.Ş."));
    EXPECT_EQ(text("Kullanici"), QStringLiteral("Ayşe Çalışkan"));
    EXPECT_EQ(child<QComboBox>("ComComboBox1")->currentText(), QStringLiteral("/dev/ttyUSB0"));
}

TEST_F(SettingsWindowTest, EachShowingDiscardsWhatAnEarlierCancelLeftInTheFields) {
    window.show();
    child<QLineEdit>("Firma")->setText(QStringLiteral("vazgeçilen"));
    // Cancelling closes the window but leaves the object and its typed text in place. The next
    // show() has to overwrite that text from AppConfig, which the cancel did not change.
    child<QPushButton>("BitBtn2")->click();
    EXPECT_EQ(window.result(), QDialog::Rejected);
    window.show();
    EXPECT_EQ(text("Firma"), QStringLiteral("Örnek Güvenlik A.Ş."));
}

TEST_F(SettingsWindowTest, ValuesReturnWhatTheOperatorLeftAndCarryThePortThrough) {
    window.show();
    child<QLineEdit>("EdVeriTabani")->setText(QStringLiteral("/data/yeni/"));
    child<QLineEdit>("Firma")->setText(QStringLiteral("Şirket"));
    child<QLineEdit>("Kullanici")->setText(QStringLiteral("İsmail Işık"));
    // SetUp() stores OtoSil as 1, so the box is checked after showing and clearing it is a real
    // change.
    child<QCheckBox>("CheckBox1")->setChecked(false);

    const SettingsDialogValues values = window.values();
    EXPECT_EQ(values.veriTabani, QStringLiteral("/data/yeni/"));
    EXPECT_EQ(values.firma, QStringLiteral("Şirket"));
    EXPECT_EQ(values.kullanici, QStringLiteral("İsmail Işık"));
    // The test never touches the port control. The value must travel from AppConfig through the
    // hidden control into values(), or confirming the window would lose the port.
    EXPECT_EQ(values.comPort, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_FALSE(values.otoSil);
}

TEST_F(SettingsWindowTest, EnterConfirmsAndEscapeCancels) {
    struct Case {
        Qt::Key key;
        QDialog::DialogCode result;
    };
    for (const Case& c :
         {Case{Qt::Key_Return, QDialog::Accepted}, Case{Qt::Key_Escape, QDialog::Rejected},
          Case{Qt::Key_Enter, QDialog::Accepted}}) {
        // -1 is neither Accepted (1) nor Rejected (0), so a result left by the previous round
        // cannot satisfy the check below.
        window.setResult(-1);
        window.show();
        child<QLineEdit>("Kullanici")->setFocus();
        // The key goes to a text field and not to the window itself, which shows that the field
        // lets it through to the dialog. Key_Enter is the key on the number pad, Key_Return the
        // main one.
        QTest::keyClick(child<QLineEdit>("Kullanici"), c.key);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.result(), c.result);
    }
}

TEST_F(SettingsWindowTest, BrowseStartsInTheTypedFolderAndKeepsOnlyTheChosenFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("yeni veri")));
    const QString start = root.path() + QLatin1Char('/');
    const QString chosen = start + QStringLiteral("yeni veri/herhangi.gdb");
    window.show();
    child<QLineEdit>("EdVeriTabani")->setText(start);

    QString startFolder;
    QStringList proposed;
    ModalDriver driver;
    // The step is queued before the click because the click returns only after the browse dialog
    // has closed. The checks after it can then read the captured values at once.
    driver.then<QFileDialog>([&](QFileDialog* dialog) {
        startFolder = dialog->directory().absolutePath();
        proposed = dialog->selectedFiles();
        dialog->selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog. The call through the base
        // class still reaches the override, since it is virtual.
        static_cast<QDialog*>(dialog)->accept(); // as the Save button does
    });
    child<QPushButton>("BitBtn4")->click();

    // absolutePath() has no separator at the end, so it is compared with root.path() and not with
    // `start`.
    EXPECT_EQ(startFolder, root.path());
    ASSERT_EQ(proposed.size(), 1);
    EXPECT_EQ(QFileInfo(proposed.first()).fileName(), QStringLiteral("VeriTabanı"));
    // The file name is dropped and the separator kept: "yeni veri/herhangi.gdb" under the root
    // leaves "yeni veri/" in the field.
    EXPECT_EQ(text("EdVeriTabani"), start + QStringLiteral("yeni veri/"));

    // Cancelling the browse leaves the field alone.
    driver.then<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    child<QPushButton>("BitBtn4")->click();
    EXPECT_EQ(text("EdVeriTabani"), start + QStringLiteral("yeni veri/"));
}

} // namespace
