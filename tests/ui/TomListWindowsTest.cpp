// The TOM-list windows against the probe simulator: the serial window reads the
// list, prepares its report and hands it over, or stays open after a failure;
// the USB window on the socket bridge.
#include "ModalDriver.h"
#include "SuiteDatabase.h"

#include "core/AppConfig.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "core/TipNames.h"
#include "device/EventWait.h"
#include "device/SimulatedProbe.h"
#include "device/UsbState.h"
#include "reporting/ReportDocument.h"
#include "storage/TFrZData.h"
#include "support/TestPrograms.h"
#include "ui/operations/TFrListe.h"
#include "ui/operations/TFrUsbListe.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

const QByteArray SerialProbe = R"({"tomList": [2701131777, 2701131778, 3735879681]})";
const QByteArray UsbProbe = R"({"tomList": [2701131778]})";

class TomListWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder_ = LogFolder;
        FrZData = database_.data();
        LogFolder = AppPaths::logFolder();
        QDir().mkpath(LogFolder);
        QSqlQuery define(FrZData->ZCon());
        define.exec(QStringLiteral("DELETE FROM TANIMLAR"));
        define.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                   "(1, 4, 'Ayşe Işık', '0000a1000001')"));
        define.exec(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID) VALUES "
                                   "(2, 8, 'Doğu Kapısı', '0000A1000002')"));
        FrZData->commitMain();
    }
    void TearDown() override {
        FrZData = nullptr;
        LogFolder = savedFolder_;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }
    void startSerialProbe(const QStringList& arguments = {}) {
        probe_ = std::make_unique<SimulatedProbe>(
            ProbeKind::Serial, silent_, builtProgram(QStringLiteral("vardelon-probe-sim")));
        ASSERT_TRUE(probe_->launchSimulator(SerialProbe, arguments))
            << probe_->error().toStdString();
        AppConfig.ComPort = probe_->endpoint();
    }

    SuiteDatabase database_;
    SilentPrompt silent_;
    std::unique_ptr<SimulatedProbe> probe_;
    QString savedFolder_;
    ModalDriver boxes;
    std::weak_ptr<const ReportDocument> handedOver;
    QString title;
    int pages = 0;
};

TEST_F(TomListWindowTest, ReadsTheListAndHandsItsReportOverThenCloses) {
    startSerialProbe();
    QString labelAtHandover;
    TFrListe* shownWindow = nullptr;
    TFrListe window([&](std::shared_ptr<const ReportDocument> report) {
        handedOver = report;
        title = report->title();
        pages = report->pageCount();
        labelAtHandover = shownWindow->progressLabel()->text();
    });
    shownWindow = &window;
    window.setModal(false);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vardelon'den TOM Listesi Alma"));
    EXPECT_EQ(window.height(), 280);
    EXPECT_TRUE(window.devamButton()->isDefault());
    EXPECT_EQ(window.timer()->interval(), 300);
    const QStringList texts = {
        QStringLiteral("Vardelon'deki TOM Listesi"),
        QStringLiteral("         Bu işlem, Vardelon'in hafızasındaki TOM'ları listeler."),
        QStringLiteral("         İşlemi başlatmak için Vardelon'i yuvasına yerleştip 'Devam' a "
                       "tıklayınız."),
    };
    for (int i = 0; i < texts.size(); ++i) {
        const auto* label = window.findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
        ASSERT_TRUE(label) << i;
        EXPECT_EQ(label->text(), texts[i]);
    }

    window.devamButton()->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.lastResult().read, 3);
    EXPECT_EQ(labelAtHandover, QStringLiteral("Rapor Hazırlanıyor..."));
    EXPECT_EQ(window.progressBar()->value(), 100);
    EXPECT_EQ(title, QStringLiteral("Vardelon Hafızasındaki TOM Listesi"));
    EXPECT_EQ(pages, 1);
    // The one who was handed the report let it go, and so did the window.
    EXPECT_TRUE(handedOver.expired());
    EXPECT_EQ(window.height(), 340);
}

TEST_F(TomListWindowTest, AFailedReadingKeepsTheWindowOpenWithoutAReport) {
    // The status is answered, the second entry is not.
    startSerialProbe({"--silent-after", "2"});
    bool reported = false;
    TFrListe window([&](std::shared_ptr<const ReportDocument>) { reported = true; });
    window.setModal(false);
    window.show();
    boxes.then<QMessageBox>([](QMessageBox* box) { box->accept(); }); // the link's own

    window.devamButton()->click();

    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(reported);
    EXPECT_EQ(window.lastResult().outcome, TomListReadingOutcome::EntryFailed);
    EXPECT_EQ(window.lastResult().read, 1);
    EXPECT_TRUE(window.devamButton()->isEnabled());
}

TEST_F(TomListWindowTest, TheUsbWindowReadsOverTheSocketBridgeAndReleasesTheProbe) {
    probe_ = std::make_unique<SimulatedProbe>(ProbeKind::Usb, silent_,
                                              builtProgram(QStringLiteral("vardelon-probe-sim")));
    ASSERT_TRUE(probe_->start(UsbProbe)) << probe_->error().toStdString();
    std::vector<QString> names;
    TFrUsbListe window(probe_->usb(), [&](std::shared_ptr<const ReportDocument> report) {
        for (const Primitive& primitive : report->pages().pages.at(0).primitives)
            if (const auto* run = std::get_if<TextRun>(&primitive);
                run && run->origin.band == BandKind::Detail)
                names.push_back(run->text);
    });
    window.setModal(false);
    window.show();

    window.devamButton()->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("8"), QStringLiteral("Doğu Kapısı"),
                                           TipName(2), QStringLiteral("0000A1000002")}));
    EXPECT_FALSE(UsbBusy);
}

} // namespace
