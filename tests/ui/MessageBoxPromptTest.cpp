// The desktop prompt: what the operator sees must be exactly what the plain
// classes asked for, and the answers must map back.
#include "ui/components/MessageBoxPrompt.h"
#include "ModalDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

namespace {

// A copy of what the box showed, since the box is gone by the time the test checks it. The default
// format differs from the expected PlainText, so a box that was never recorded fails the check.
struct ShownBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    Qt::TextFormat format = Qt::AutoText;
};

// Records the next message box and closes it with the given button (or Escape).
void recordAndPress(ModalDriver& driver, ShownBox& shown, QMessageBox::StandardButton press) {
    driver.then<QMessageBox>([&shown, press](QMessageBox* box) {
        // Everything is read before the box is closed. The default button is turned into its enum
        // value, which can be compared with the expected one.
        shown = {box->text(),
                 box->windowTitle(),
                 box->icon(),
                 box->standardButtons(),
                 box->standardButton(box->defaultButton()),
                 box->textFormat()};
        // NoButton serves as the mark for Escape, because no real button in the box has that
        // value.
        if (press == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(press)->click();
    });
}

TEST(MessageBoxPromptTest, MessageShowsExactTextCaptionAndIconWithOkOnly) {
    struct Case {
        PromptIcon icon;
        QMessageBox::Icon expected;
    };
    const Case cases[] = {{PromptIcon::Information, QMessageBox::Information},
                          {PromptIcon::Warning, QMessageBox::Warning},
                          {PromptIcon::Error, QMessageBox::Critical},
                          {PromptIcon::None, QMessageBox::NoIcon}};
    MessageBoxPrompt prompt;
    for (const Case& c : cases) {
        // A new driver and record for each case, so that nothing from the case before can satisfy
        // its checks.
        ModalDriver driver;
        ShownBox shown;
        recordAndPress(driver, shown, QMessageBox::Ok);
        // The line break and the "<2>" would both be changed or lost if the text were read as rich
        // text.
        prompt.message(QStringLiteral("Satır 1\nSatır <2>"), QStringLiteral("Haberleşme Hatası"),
                       c.icon);
        EXPECT_EQ(shown.text, QStringLiteral("Satır 1\nSatır <2>"));
        EXPECT_EQ(shown.caption, QStringLiteral("Haberleşme Hatası"));
        EXPECT_EQ(shown.icon, c.expected);
        EXPECT_EQ(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // A "<" in a file name or a typed text is never read as markup.
        EXPECT_EQ(shown.format, Qt::PlainText);
    }
}

TEST(MessageBoxPromptTest, AskOffersTheButtonPairWithItsDefaultAndMapsTheAnswer) {
    struct Case {
        PromptButtons buttons;
        PromptAnswer defaultAnswer;
        QMessageBox::StandardButton press; // NoButton: Escape
        QMessageBox::StandardButtons expectedButtons;
        QMessageBox::StandardButton expectedDefault;
        PromptAnswer expectedAnswer;
    };
    // In every case the button pressed differs from the default one, so an answer that merely
    // repeated the default would fail. Escape in a Yes/No box counts as No, the only rejecting
    // button there.
    const Case cases[] = {
        {PromptButtons::YesNo, PromptAnswer::No, QMessageBox::Yes,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::No, PromptAnswer::Yes},
        {PromptButtons::YesNo, PromptAnswer::Yes, QMessageBox::No,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, PromptAnswer::No},
        {PromptButtons::YesNo, PromptAnswer::Yes, QMessageBox::NoButton,
         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, PromptAnswer::No},
        {PromptButtons::OkCancel, PromptAnswer::Ok, QMessageBox::Cancel,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, PromptAnswer::Cancel},
        {PromptButtons::OkCancel, PromptAnswer::Cancel, QMessageBox::Ok,
         QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, PromptAnswer::Ok},
    };
    MessageBoxPrompt prompt;
    for (const Case& c : cases) {
        ModalDriver driver;
        ShownBox shown;
        recordAndPress(driver, shown, c.press);
        // ask() returns only after the box is closed, so the step that presses the button must
        // already be queued.
        const PromptAnswer answer =
            prompt.ask(QStringLiteral("Emin misiniz?"), QStringLiteral("Veritabanı Değişikliği"),
                       PromptIcon::Warning, c.buttons, c.defaultAnswer);
        EXPECT_EQ(answer, c.expectedAnswer);
        EXPECT_EQ(shown.buttons, c.expectedButtons);
        EXPECT_EQ(shown.defaultButton, c.expectedDefault);
        EXPECT_EQ(shown.icon, QMessageBox::Warning);
        EXPECT_EQ(shown.caption, QStringLiteral("Veritabanı Değişikliği"));
    }
}

TEST(MessageBoxPromptTest, BusyCursorNestsAndIgnoresAnUnmatchedRelease) {
    MessageBoxPrompt prompt;
    // A release with nothing to release must not be counted. If it took the count to -1, the two
    // sets and one release below would end at 0 and the cursor would already be gone; ignored,
    // they leave 1.
    prompt.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    prompt.setBusy(true);
    prompt.setBusy(true);
    prompt.setBusy(false);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The second release matches the first set and brings the normal cursor back.
    prompt.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    prompt.setBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MessageBoxPromptTest, BusyCursorLeftOnIsRestoredWhenThePromptGoes) {
    {
        MessageBoxPrompt prompt;
        // Set twice, so the prompt's destructor has to undo the whole nesting and not just one
        // level. The override cursor belongs to the application and would otherwise stay on for
        // later tests.
        prompt.setBusy(true);
        prompt.setBusy(true);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(MessageBoxPromptTest, ProgressShowsTextAndPercentUntilComplete) {
    // Declared before the prompt, so it outlives it. The dialog is looked up as a child of this
    // window, which requires the prompt to make it the parent.
    QWidget owner;
    owner.show();
    MessageBoxPrompt prompt(&owner);
    prompt.progress(QStringLiteral("Kayıtlar okunuyor"), 40);
    auto* dialog = owner.findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    // A QProgressDialog by itself waits a few seconds before it appears, so being visible right
    // after the first call shows that the prompt does not leave it to that delay.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->labelText(), QStringLiteral("Kayıtlar okunuyor"));
    EXPECT_EQ(dialog->value(), 40);
    // 100 percent takes the dialog off the screen. The pointer is still used on the next line, so
    // the dialog must not be deleted within this call.
    prompt.progress(QStringLiteral("Kayıtlar okunuyor"), 100);
    EXPECT_FALSE(dialog->isVisible());
}

} // namespace
