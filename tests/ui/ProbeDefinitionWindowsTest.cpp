// The probes window opened from the main window's menu: on the USB probe behind
// the simulator's socket while one is attached, on the serial probe in its
// cradle (the simulator's pseudo-terminal) otherwise.
#include "MainWindowGlobals.h"
#include "MainWindowStart.h"
#include "ModalDriver.h"
#include "core/Clock.h"
#include "core/QtPrinters.h"
#include "device/EventWait.h"
#include "device/SimulatedProbe.h"
#include "device/UsbState.h"
#include "device/UsbStatusPoll.h"
#include "logs/OperationLog.h"
#include "storage/Dataset.h"
#include "storage/TFrZData.h"
#include "support/DayLogFigures.h"
#include "support/RecordingPrompt.h"
#include "support/TempHome.h"
#include "support/TestPrograms.h"
#include "ui/app/TFrmAna.h"
#include "ui/components/DatasetFieldEdit.h"
#include "ui/components/DatasetGrid.h"
#include "ui/operations/TFrUsbVarTanit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

namespace {

const QString Caption = QStringLiteral("Vardelon No");

// Today's operation-log entries.
QStringList logFigures() {
    // The clock is read at the call, so the entries come from the file of the day on which the
    // check is made.
    return dayLogFigures(OperationLogDayFile(appClock().now().date()));
}

// Runs the probes window inside a real main window. Its questions and messages go to the recording
// prompt instead of message boxes, and boxes gets no steps, so a modal window that does appear
// counts as a failure and is closed.
class ProbeDefinitionWindowsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The window goes before the fixture's members are destroyed, because the prompt and the
        // simulators have to outlive it. Deleting null is harmless when the start failed early.
        delete window;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }

    // The main window, with the simulator's USB probe attached when `usb`.
    void start(bool usb, const QByteArray& scenario) {
        if (usb) {
            // The simulator has to run first, since its endpoint is handed to the main window at
            // the start. The serial case passes an empty string.
            ASSERT_TRUE(usbProbe.launchSimulator(scenario)) << usbProbe.error().toStdString();
        }
        // An ASSERT inside a helper ends just that helper, so the wrapper is needed to stop here
        // as well. The tests wrap start() for the same reason.
        ASSERT_NO_FATAL_FAILURE(startMainWindow(window, usb ? usbProbe.endpoint() : QString()));
        probes = openProbesWindow();
        ASSERT_NE(probes, nullptr);
        probes->setPrompt(prompt);
        // addRow() triggers this item, and a disabled action would ignore the trigger.
        ASSERT_TRUE(waitUntil([&] { return menuItem("DataSetInsert1")->isEnabled(); }));
    }
    // Also used while the window is open or after it was closed. The caller has to store the
    // result, since a reopened window is a new object.
    TFrVarTanit* openProbesWindow() {
        menuItem("VardelonTanmlama1")->trigger();
        return window->workspace().window<TFrVarTanit>();
    }
    QAction* menuItem(const char* name) { return mainMenuItem(window, name); }
    // A row added with the record toolbar's "Yeni Kayıt" and "Kaydet".
    void addRow(const QString& number, const QString& name) {
        menuItem("DataSetInsert1")->trigger();
        typeLetters(probes->numberEdit(), number);
        typeLetters(probes->nameEdit(), name);
        menuItem("DataSetPost1")->trigger();
        // Back in Browse means that the row was posted. A refused post would leave the dataset in
        // its editing state.
        ASSERT_EQ(probes->table()->state(), Dataset::State::Browse);
    }
    void selectNumber(int number) {
        // Walks the rows by their SNO value and makes the first match current. Without a match the
        // current row stays as it was and the test is marked failed.
        Dataset& rows = *probes->table();
        for (int row = 0; row < rows.recordCount(); ++row)
            if (rows.value(row, QStringLiteral("SNO")).toInt() == number)
                return rows.setRecNo(row);
        ADD_FAILURE() << "no row " << number;
    }
    int currentNumber() const { return probes->table()->fieldValue(QStringLiteral("SNO")).toInt(); }
    QString lastMessage() const {
        // The list may be empty before the first message, and constLast() needs at least one
        // element.
        return prompt.shown.isEmpty() ? QString() : prompt.shown.constLast().text;
    }
    void expectButtonsEnabled() const {
        EXPECT_TRUE(probes->ogretButton()->isEnabled());
        EXPECT_TRUE(probes->okuButton()->isEnabled());
    }

    TempHome home;
    MainWindowGlobals globals;
    SilentPrompt silent;
    SimulatedProbe usbProbe{ProbeKind::Usb, silent,
                            builtProgram(QStringLiteral("vardelon-probe-sim"))};
    SimulatedProbe serialProbe{ProbeKind::Serial, silent,
                               builtProgram(QStringLiteral("vardelon-probe-sim"))};
    RecordingPrompt prompt;
    ModalDriver boxes;
    TFrmAna* window = nullptr;
    TFrVarTanit* probes = nullptr;
};

TEST_F(ProbeDefinitionWindowsTest, TheUsbProbeGetsTheNumberOfARowAddedInTheWindow) {
    // The probe starts with 42, which none of the added rows has, so reading 1000 later shows that
    // the number was really written.
    ASSERT_NO_FATAL_FAILURE(start(true, R"({"probeNumber": 42})"));
    EXPECT_NE(qobject_cast<TFrUsbVarTanit*>(probes), nullptr);
    EXPECT_EQ(probes->windowTitle(), QStringLiteral("Vardelon Tanımları"));
    EXPECT_EQ(probes->property("tag").toInt(), 39) << "the menu item's image";
    EXPECT_EQ(probes->ogretButton()->text(), QStringLiteral("Öğret"));
    EXPECT_EQ(probes->okuButton()->text(), QStringLiteral("Oku"));
    EXPECT_EQ(probes->numberEdit()->maxLength(), 7);
    EXPECT_EQ(probes->grid()->visibleFields(),
              (QStringList{QStringLiteral("SNO"), QStringLiteral("AD")}));
    EXPECT_EQ(probes->grid()->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A second trigger while the window is open has to return the same object and leave one
    // subwindow in the MDI area.
    EXPECT_EQ(openProbesWindow(), probes) << "one window, brought forward";
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->workspace().ActiveDataSource()->dataset(), probes->table());

    addRow(QStringLiteral("1000"), QStringLiteral("Gece Kalemi Şükrü"));
    addRow(QStringLiteral("7"), QStringLiteral("Gündüz"));

    // No: nothing reaches the probe.
    selectNumber(1000);
    // The answer is set before the click, because the question is asked and answered inside it.
    prompt.reply(PromptAnswer::No);
    probes->ogretButton()->click();
    ASSERT_EQ(prompt.shown.size(), 1);
    EXPECT_TRUE(prompt.shown[0].question);
    EXPECT_TRUE(prompt.shown[0].text.contains(QStringLiteral(" 1000 olarak değiştirmek")));
    EXPECT_EQ(probes->lastResult().outcome, ProbeNumberOutcome::Declined);
    expectButtonsEnabled();

    // Yes: a number above 255 set, then read back from another row.
    prompt.reply(PromptAnswer::Yes);
    // 1000 is 3 * 256 + 232, so a number cut to one byte would read back as 232.
    probes->ogretButton()->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Vardelon No :1000 olarak ayarlandı."));
    EXPECT_EQ(prompt.shown.constLast().caption, Caption);
    // Leaving row 1000 first makes the next check meaningful: the read itself has to move the list
    // back to it.
    selectNumber(7);
    probes->okuButton()->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Vardelon No :1000"));
    EXPECT_EQ(prompt.shown.constLast().icon, PromptIcon::Information);
    EXPECT_EQ(currentNumber(), 1000) << "the list moved to the probe's row";
    EXPECT_TRUE(waitUntil([&] { return probes->grid()->hasFocus(); }));
    expectButtonsEnabled();
    // Two entries for three clicks: the declined one leaves none. Here 7 goes with setting the
    // number and 8 with reading it, and the second figure is the probe's number.
    EXPECT_EQ(logFigures(), (QStringList{QStringLiteral("7 1000 1"), QStringLiteral("8 1000 1")}));

    // The status poll goes on, and finds the new number in the table.
    EXPECT_FALSE(UsbBusy);
    EXPECT_TRUE(window->statusPoll().isActive());
    // The label takes its name from the row with the probe's number, so it shows row 1000 once a
    // poll has read the new number.
    window->statusPoll().restart(UsbStatusPoll::AfterOperation);
    EXPECT_TRUE(waitUntil([&] {
        return window->findChild<QLabel*>(QStringLiteral("LbKalAd"))->text() ==
               QStringLiteral("Vardelon Ad: Gece Kalemi Şükrü");
    }));

    // Closed and opened again: a new window.
    QPointer<TFrVarTanit> closed = probes;
    // The parent is the subwindow that holds the form. Deletion may come later through the event
    // loop, hence the wait on the guarded pointer, and probes must not be used until it is
    // assigned again.
    probes->parentWidget()->close();
    EXPECT_TRUE(waitUntil([&] { return closed.isNull(); }));
    EXPECT_EQ(window->workspace().ActiveDataSource()->dataset(), nullptr);
    probes = openProbesWindow();
    ASSERT_NE(probes, nullptr);
    // Both rows are still there for the new window, so they do not depend on the closed one.
    EXPECT_EQ(probes->table()->recordCount(), 2);
}

TEST_F(ProbeDefinitionWindowsTest, WithoutAUsbProbeTheWindowTalksToTheSerialProbe) {
    ASSERT_NO_FATAL_FAILURE(start(false, {}));
    ASSERT_TRUE(serialProbe.launchSimulator(R"({"probeNumber": 42})"))
        << serialProbe.error().toStdString();
    // The port is named after the window was opened, so the window has to look it up when a button
    // is clicked.
    AppConfig.ComPort = serialProbe.endpoint();
    EXPECT_EQ(qobject_cast<TFrUsbVarTanit*>(probes), nullptr);
    addRow(QStringLiteral("5"), QStringLiteral("Beş"));
    addRow(QStringLiteral("10"), QStringLiteral("On"));

    // A number no row has: shown, and the list stays where it was.
    selectNumber(10);
    // The probe still holds 42 while the rows are 5 and 10, so the read finds nothing to move to.
    probes->okuButton()->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Vardelon No :42"));
    EXPECT_EQ(currentNumber(), 10);

    prompt.reply(PromptAnswer::Yes);
    probes->ogretButton()->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Vardelon No :10 olarak ayarlandı."));
    // As in the USB test, the list is moved away so that the read has to bring it back, here from
    // 5 to 10.
    selectNumber(5);
    probes->okuButton()->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Vardelon No :10"));
    EXPECT_EQ(currentNumber(), 10);

    // A row still being typed is not given to the probe.
    menuItem("DataSetInsert1")->trigger();
    typeLetters(probes->numberEdit(), QStringLiteral("77"));
    // The count before the click proves that exactly one message is added, so the checks below
    // cannot be met by an older one.
    const qsizetype shownBefore = prompt.shown.size();
    probes->ogretButton()->click();
    ASSERT_EQ(prompt.shown.size(), shownBefore + 1);
    EXPECT_FALSE(prompt.shown.constLast().question);
    EXPECT_EQ(prompt.shown.constLast().icon, PromptIcon::Warning);
    EXPECT_EQ(probes->lastResult().outcome, ProbeNumberOutcome::Refused);
    // The refusal neither posts nor cancels the row, so the operator can go on typing.
    EXPECT_EQ(probes->table()->state(), Dataset::State::Insert);
    expectButtonsEnabled();
    menuItem("DataSetCancel1")->trigger();
    // The entries follow the finished operations: a read of 42, the setting of 10 and a read of
    // 10. The refused click adds none.
    EXPECT_EQ(logFigures(), (QStringList{QStringLiteral("8 42 1"), QStringLiteral("7 10 1"),
                                         QStringLiteral("8 10 1")}));
}

} // namespace
