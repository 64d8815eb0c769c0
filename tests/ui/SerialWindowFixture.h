#pragma once

#include "ModalDriver.h"
#include "SuiteDatabase.h"

#include "core/AppConfig.h"
#include "core/LogFolder.h"
#include "core/OperatorPrompt.h"
#include "device/SimulatedProbe.h"
#include "storage/TFrZData.h"
#include "support/TestPrograms.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QSqlQuery>

#include <memory>

// A window of the serial probe tested alone: the suite's database as FrZData,
// without definitions, the log folder made, and the probe simulator on a
// pseudo-terminal that the configuration names as the port. Message boxes that
// no step of `boxes` expects fail the test.
class SerialWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder_ = LogFolder;
        FrZData = database_.data();
        LogFolder = AppPaths::logFolder();
        QDir().mkpath(LogFolder);
        QSqlQuery(FrZData->ZCon()).exec(QStringLiteral("DELETE FROM TANIMLAR"));
        FrZData->commitMain();
    }
    void TearDown() override {
        FrZData = nullptr;
        LogFolder = savedFolder_;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }
    void startSerialProbe(const QByteArray& scenario, const QStringList& arguments = {}) {
        probe_ = std::make_unique<SimulatedProbe>(
            ProbeKind::Serial, silent_, builtProgram(QStringLiteral("vardelon-probe-sim")));
        ASSERT_TRUE(probe_->launchSimulator(scenario, arguments)) << probe_->error().toStdString();
        AppConfig.ComPort = probe_->endpoint();
    }

    // The window's title and explanation lines (Label1, Label2, ...) are `texts`.
    static void expectLines(const QWidget& window, const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i) {
            const auto* label = window.findChild<QLabel*>(QStringLiteral("Label%1").arg(i + 1));
            ASSERT_TRUE(label) << i;
            EXPECT_EQ(label->text(), texts[i]);
        }
    }

    SuiteDatabase database_;
    SilentPrompt silent_;
    std::unique_ptr<SimulatedProbe> probe_;
    QString savedFolder_;
    ModalDriver boxes;
};
