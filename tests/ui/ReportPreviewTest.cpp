// The report preview window in the main window: the report toolbar's paging,
// zoom steps and page edit, the preview's keyboard and panning, printing,
// "Kaydet" and "Aç" through replaced dialogs, several previews at once, and the
// pages released with the last preview. The page view and the panning rule are
// also tested on their own.
#include "MainWindowGlobals.h"
#include "MainWindowStart.h"
#include "ModalDriver.h"
#include "reporting/ExportFilter.h"
#include "reporting/ReportFonts.h"
#include "support/TempHome.h"
#include "ui/app/TFrmAna.h"
#include "ui/reports/PreviewPan.h"
#include "ui/reports/PreviewWindows.h"
#include "ui/reports/ReportFileDialogs.h"
#include "ui/reports/ReportPageView.h"
#include "ui/reports/TFrmPrev.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// A report whose pages say which they are, on A4.
std::shared_ptr<const ReportDocument>
numberedReport(int pages, int tag = ReportDocument::kDefaultTag,
               const QString& title = QStringLiteral("Rapor")) {
    // Pages are numbered from 1, so a request for 3 pages yields "Sayfa 1" to "Sayfa 3". The
    // printing test reads that text back from the PDF to tell which page was printed.
    PreparedReport report;
    for (int page = 1; page <= pages; ++page) {
        TextRun text;
        text.text = QStringLiteral("Sayfa %1").arg(page);
        text.rect = QRect(100, 100, 1000, 100);
        text.font = FontSpec{ReportFonts::family(), 14};
        FrameRun frame;
        frame.rect = QRect(100, 250, 1900, 2600);
        report.pages.push_back(PreparedPage{{text, frame}});
    }
    // The pages are moved into an immutable, shared document. Previews share ownership of it, and
    // ThePagesGoWithTheLastPreviewThatShowsThem watches that shared count.
    return std::make_shared<const ReportDocument>(title, tag, std::move(report));
}

// Runs each test in a started main window. Commands are given by clicking toolbar buttons or
// sending keys, file and print dialogs are answered through the window's dialog runner, and
// message boxes through `boxes`. Toolbar state can lag behind the active preview, so tests wait
// for it with waitUntil instead of checking it at once.
class ReportPreviewTest : public ::testing::Test {
protected:
    // A fatal assertion inside a helper only leaves that helper. Wrapping the call turns it into a
    // failure of SetUp, and GoogleTest then skips the test body but still runs TearDown.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startMainWindow(window)); }
    void TearDown() override {
        // The window goes first, while globals and home still exist, and before the box check, so
        // that a box raised during its destruction is looked for too. After a failed start the
        // pointer may still be null, which delete accepts.
        delete window;
        EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join('\n').toStdString();
    }

    // A preview of `report` opened as every report opens one, and the toolbar on it.
    TFrmPrev* open(std::shared_ptr<const ReportDocument> report) {
        // The report is taken by value and moved on, so a caller who passes a copy keeps its own
        // reference and one who passes a temporary keeps none.
        TFrmPrev* preview = PreviewWindows::show(*window, std::move(report));
        // The toolbar catches up after the preview opens. SpSonTo must become enabled even for a
        // one-page report, unlike after paging to the last page, which disables it. The check is
        // not fatal, so the preview is returned either way.
        EXPECT_TRUE(
            waitUntil([&] { return bar()->isVisible() && button("SpSonTo")->isEnabled(); }));
        return preview;
    }
    // Searches the whole widget tree below the window by object name and type. A wrong name or
    // type gives null, and the failure names the widget before the caller uses the pointer.
    template <class T> T* child(const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QToolButton* button(const char* name) { return child<QToolButton>(name); }
    QToolBar* bar() { return child<QToolBar>("ToolBarRapor"); }
    QLineEdit* sayfa() { return child<QLineEdit>("Sayfa"); }
    QString pageText() { return sayfa()->text(); }
    // The paging buttons İlk, Önceki, Sonraki, Son.
    QList<bool> paging() {
        return {button("SpIlkTo")->isEnabled(), button("SpOncekiTo")->isEnabled(),
                button("SpSonrakiTo")->isEnabled(), button("SpSonTo")->isEnabled()};
    }
    // The key goes straight to `target`, whichever widget has the focus. It is taken as an int so
    // that tables can hold plain key numbers.
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // The dialogs the next command opens are handed to `choose`, which fills
    // them in and says whether the operator accepted.
    void answerDialogs(std::function<bool(QDialog&)> choose) {
        // The runner stays installed until the next answerDialogs call, so `choose` is copied into
        // it. Locals that `choose` captures by reference must live as long as dialogs can still
        // open.
        window->setDialogRunner([this, choose](QDialog& dialog) {
            // Names are added before the dialog is answered and are not cleared between calls, so
            // the list covers the whole test.
            dialogs << dialog.objectName();
            return choose(dialog);
        });
    }

    // Members are built in this order and destroyed in reverse, so home exists before globals and
    // outlives them.
    TempHome home;
    MainWindowGlobals globals;
    // Owned by the fixture as a raw pointer, because TearDown has to destroy it before the other
    // members go.
    TFrmAna* window = nullptr;
    // The text of the next message box, which is accepted.
    const QString& expectBox() {
        // Call this before the command that opens the box: it only registers the handler. The
        // returned reference is to boxText, which is filled when the box appears, so the caller
        // sees the text after the command has run.
        boxes.then<QMessageBox>([this](QMessageBox* box) {
            boxText = box->text();
            box->accept();
        });
        return boxText;
    }

    ModalDriver boxes;
    QString boxText;
    QStringList dialogs;
};

// ---- the page view on its own -------------------------------------------------

TEST(ReportPageViewTest, PagesAndZoomsOutsideTheirRangesAreIgnored) {
    // At 200 percent an A4 page is far larger than this 400 by 300 view, so both bars have room
    // for the positions set below.
    ReportPageView view;
    view.resize(400, 300);
    view.setDocument(numberedReport(3));
    view.show();
    view.setZoom(200);
    view.showPage(2);
    view.setScrollPosition(Qt::Vertical, 50);
    view.setScrollPosition(Qt::Horizontal, 30);
    // Zero and a negative number lie below the range, 4 is one past the last of three pages.
    for (int page : {0, -1, 4}) {
        view.showPage(page);
        EXPECT_EQ(view.pageNumber(), 2) << page;
        EXPECT_EQ(view.scrollBar(Qt::Vertical).position, 50) << "an ignored page keeps the view";
    }
    // An accepted page change starts at the top left corner. The toolbar's paging differs: it
    // keeps the scroll positions, see ToolbarPagingKeepsTheViewAndSetsTheButtons.
    view.showPage(3);
    EXPECT_EQ(view.pageNumber(), 3);
    EXPECT_EQ(view.scrollBar(Qt::Vertical).position, 0);
    EXPECT_EQ(view.scrollBar(Qt::Horizontal).position, 0);

    struct ZoomCase {
        int asked;
        int shown;
    };
    // The cases build on each other, as an ignored zoom leaves the previous one. The view starts
    // at 200, so asking for 1 still shows 200; 2 and 2000 are the accepted ends; 2001 and 0 both
    // leave 2000.
    const ZoomCase zooms[] = {{1, 200}, {2, 2}, {2000, 2000}, {2001, 2000}, {0, 2000}, {75, 75}};
    for (const ZoomCase& zoom : zooms) {
        view.setZoom(zoom.asked);
        EXPECT_EQ(view.zoom(), zoom.shown) << zoom.asked;
    }
}

TEST(ReportPageViewTest, FittingPutsThePageInTheViewCentredOnTheSurround) {
    ReportPageView view;
    view.resize(500, 400);
    view.setDocument(numberedReport(1));
    view.show();
    view.fitPage();
    QCoreApplication::processEvents(); // the bars hide, the viewport grows
    const QRect whole = view.pageRect();
    EXPECT_TRUE(view.viewport()->rect().contains(whole));
    EXPECT_EQ(view.scrollBar(Qt::Vertical).range, 0);
    // One pixel of tolerance covers the rounding of integer centres when the page and the view
    // differ in parity.
    EXPECT_NEAR(whole.center().x(), view.viewport()->rect().center().x(), 1);
    EXPECT_NEAR(whole.center().y(), view.viewport()->rect().center().y(), 1);
    // One percent more would not fit: a taller page fills the height.
    EXPECT_GT(whole.height() * (view.zoom() + 1) / view.zoom(),
              view.viewport()->height() - 2 * ReportPageView::Surround);

    view.fitWidth();
    QCoreApplication::processEvents();
    const QRect wide = view.pageRect();
    EXPECT_GT(view.scrollBar(Qt::Vertical).range, 0) << "an A4 page as wide as the view is taller";
    EXPECT_GE(wide.left(), 0);
    EXPECT_LE(wide.right(), view.viewport()->width());
    // Scales the width to the next whole percent: a page 357 pixels wide at 60 would be 357 * 61 /
    // 60 = 362 at 61. That must exceed the view less a surround on both sides, which proves the
    // chosen zoom is the largest that fits.
    EXPECT_GT(wide.width() * (view.zoom() + 1) / view.zoom(),
              view.viewport()->width() - 2 * ReportPageView::Surround);

    // The page picture is painted on white inside the grey surround.
    const QImage shot = view.viewport()->grab().toImage();
    // The first point lies in the surround near the view's corner. The second is three pixels
    // inside the page, where numberedReport draws nothing, so the bare paper colour shows.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(128, 128, 128));
    EXPECT_EQ(shot.pixelColor(wide.left() + 3, wide.top() + 3), QColor(Qt::white));
}

// One move after a press at (100, 100). `scroll` is subtracted from the scroll positions, so a
// negative value moves the view to the right or down.
struct PanCase {
    const char* what;
    QPoint to;         // from (100, 100)
    QPoint scroll;     // taken from the scroll positions
    QPoint remembered; // afterwards
};

TEST(PreviewPanTest, OnlyMovesOfMoreThanSevenPixelsScrollAtHalfTheirLength) {
    // Both directions are judged separately. For (115, 105) the 15 pixels across scroll 15 / 2 = 7
    // and x is remembered as 115, while the 5 pixels down scroll nothing and y stays 100, so a
    // slow drag adds up until it passes seven. For (100, 79), -21 / 2 gives -10.
    const PanCase cases[] = {
        {"seven pixels do not scroll", {107, 93}, {0, 0}, {100, 100}},
        {"eight pixels scroll four", {108, 100}, {4, 0}, {108, 100}},
        {"twenty to the left", {80, 100}, {-10, 0}, {80, 100}},
        {"odd lengths truncate toward zero", {100, 79}, {0, -10}, {100, 79}},
        {"each direction on its own", {115, 105}, {7, 0}, {115, 100}},
    };
    for (const PanCase& c : cases) {
        // A fresh object for each case, because a move that scrolls also shifts the remembered
        // point.
        PreviewPan pan;
        // The first flag says the press is on the page, the second that it is the left button.
        // Both must be true for panning to start.
        pan.press({100, 100}, true, true);
        EXPECT_EQ(pan.move(c.to), c.scroll) << c.what;
        EXPECT_EQ(pan.remembered(), c.remembered) << c.what;
    }
    PreviewPan pan;
    pan.press({100, 100}, true, false);
    EXPECT_FALSE(pan.panning()) << "only the left button pans";
    // Starts a real pan first, so that there is a remembered point for the press beside the page
    // to clear.
    pan.press({100, 100}, true, true);
    pan.press({5, 5}, false, true);
    EXPECT_EQ(pan.remembered(), PreviewPan::Forgotten) << "a press beside the page forgets";
    pan.release();
    EXPECT_EQ(pan.move({300, 300}), QPoint()) << "released, nothing scrolls";
}

// ---- the preview window in the main window ----------------------------------

TEST_F(ReportPreviewTest, APreviewOpensAtEightyAsTheActivePreviewWithTheToolbarOnIt) {
    TFrmPrev* preview =
        open(numberedReport(3, ReportDocument::kDefaultTag, QStringLiteral("Liste")));
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Liste"));
    EXPECT_EQ(preview->preview()->zoom(), 80);
    // The preview form sits inside an MDI sub-window, which is its parent widget. State and size
    // are therefore read from the parent.
    EXPECT_FALSE(preview->parentWidget()->isMinimized());
    EXPECT_EQ(preview->parentWidget()->size(), TFrmPrev::DesignSize);
    EXPECT_EQ(window->workspace().ActivePreview(), preview->preview());
    EXPECT_EQ(window->workspace().ActiveReport(), preview->report());
    // The workspace still hands out a data source object while a preview is active; it just has no
    // dataset behind it.
    EXPECT_EQ(window->workspace().ActiveDataSource()->dataset(), nullptr);
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    EXPECT_TRUE(button("SpKaydetTo")->isEnabled());
    EXPECT_TRUE(button("SpYazdirTo")->isEnabled());
}

TEST_F(ReportPreviewTest, ZoomStepsStopAtTheirLimitsAndWideningEnablesBoth) {
    TFrmPrev* preview = open(numberedReport(2));
    ReportPageView* view = preview->preview();
    // `steps` is the number of clicks from 100 percent to the limit, `other` the opposite button,
    // which has to stay enabled on the way.
    struct Limit {
        const char* button;
        const char* other;
        int steps;
        int reached;
    };
    // A click changes the zoom by 10: eight down from 100 reach 20, fifteen up reach 250.
    const Limit limits[] = {{"SpKucultTo", "SpBuyutTo", 8, 20},
                            {"SpBuyutTo", "SpKucultTo", 15, 250}};
    for (const Limit& limit : limits) {
        view->setZoom(100);
        // The zoom was set on the view and not through the toolbar, so the button is enabled by
        // hand to give both limits the same start.
        button(limit.button)->setEnabled(true);
        for (int step = 1; step <= limit.steps; ++step) {
            // Checked before the click, so the button must stay usable up to and including the
            // last step and go dead only on reaching the limit.
            EXPECT_TRUE(button(limit.button)->isEnabled()) << limit.button << " step " << step;
            button(limit.button)->click();
            EXPECT_TRUE(button(limit.other)->isEnabled()) << limit.button;
        }
        EXPECT_EQ(view->zoom(), limit.reached) << limit.button;
        EXPECT_FALSE(button(limit.button)->isEnabled()) << limit.button;
        button(limit.button)->click();
        EXPECT_EQ(view->zoom(), limit.reached) << "a disabled button does nothing";

        // Pressed while the view stands at a limit with one button disabled, so enabling both is a
        // visible change.
        button("SpGenisletTo")->click();
        EXPECT_TRUE(button("SpKucultTo")->isEnabled());
        EXPECT_TRUE(button("SpBuyutTo")->isEnabled());
        EXPECT_LE(view->pageRect().width(), view->viewport()->width()) << "fitted to the width";
    }
}

TEST_F(ReportPreviewTest, ZoomingKeepsTheViewsRelativePlace) {
    TFrmPrev* preview = open(numberedReport(2));
    ReportPageView* view = preview->preview();
    view->setZoom(150);
    // A copy of the values, not a live view of the bar, so it still holds the old range after the
    // zoom.
    const PreviewScrollBar before = view->scrollBar(Qt::Vertical);
    // Fatal, because half of this range is used as a divisor below and has to be well above zero.
    ASSERT_GT(before.range, 100);
    view->setScrollPosition(Qt::Vertical, before.range / 2);
    // The place is kept as a whole-number ratio. With a range of 401 the position is 200 and the
    // ratio 401 / 200 = 2, so a new range of 450 must put the position at 225.
    const int ratio = before.range / (before.range / 2);
    button("SpBuyutTo")->click();
    const PreviewScrollBar after = view->scrollBar(Qt::Vertical);
    EXPECT_GT(after.range, before.range);
    EXPECT_EQ(after.position, after.range / ratio);
}

TEST_F(ReportPreviewTest, ToolbarPagingKeepsTheViewAndSetsTheButtons) {
    TFrmPrev* preview = open(numberedReport(3));
    ReportPageView* view = preview->preview();
    view->setZoom(200);
    // `paging` lists the enabled states in the order of paging(): İlk, Önceki, Sonraki, Son.
    struct Step {
        const char* button;
        int page;
        QList<bool> paging;
    };
    // The steps run in sequence, each from the page the last one reached. Page 1 disables the two
    // backward buttons, page 3 the two forward ones, and page 2 none.
    const Step steps[] = {
        {"SpSonrakiTo", 2, {true, true, true, true}},
        {"SpSonrakiTo", 3, {true, true, false, false}},
        {"SpOncekiTo", 2, {true, true, true, true}},
        {"SpIlkTo", 1, {false, false, true, true}},
        {"SpSonTo", 3, {true, true, false, false}},
        {"SpOncekiTo", 2, {true, true, true, true}},
        {"SpOncekiTo", 1, {false, false, true, true}},
    };
    for (const Step& step : steps) {
        // Set anew before each click, and to different values, so that a reset to the top or a
        // mix-up of the two directions would show.
        view->setScrollPosition(Qt::Horizontal, 40);
        view->setScrollPosition(Qt::Vertical, 60);
        button(step.button)->click();
        EXPECT_EQ(view->pageNumber(), step.page) << step.button;
        EXPECT_EQ(pageText(), QString::number(step.page)) << step.button;
        EXPECT_EQ(paging(), step.paging) << step.button << " to " << step.page;
        EXPECT_EQ(view->scrollBar(Qt::Horizontal).position, 40) << step.button;
        EXPECT_EQ(view->scrollBar(Qt::Vertical).position, 60) << step.button;
    }
}

TEST_F(ReportPreviewTest, ThePageEditShowsTheTypedPageWithinTheReport) {
    TFrmPrev* preview = open(numberedReport(3));
    ReportPageView* view = preview->preview();
    // `from` is the page on screen before Enter, `shown` the page expected after it.
    struct Entry {
        const char* text;
        int from;
        int shown;
    };
    // A number outside the report keeps the current page: "0" and "4" both stay on 2. Text that is
    // no number, including an empty edit, goes to page 1 instead.
    const Entry entries[] = {
        {"3", 1, 3}, {"0", 2, 2}, {"4", 2, 2}, {"abc", 3, 1}, {"", 2, 1}, {"2", 3, 2},
    };
    for (const Entry& entry : entries) {
        view->showPage(entry.from);
        // setText bypasses the filter on typed keys, which is how "abc" can get into the edit at
        // all.
        sayfa()->setText(QString::fromLatin1(entry.text));
        press(sayfa(), Qt::Key_Return);
        EXPECT_EQ(view->pageNumber(), entry.shown) << '"' << entry.text << "\" from " << entry.from;
        // The edit keeps what was entered even when the page was refused, so after "4" it reads 4
        // while page 2 is on screen.
        EXPECT_EQ(pageText(), QString::fromLatin1(entry.text)) << "Enter itself types nothing";
    }

    // Only digits and backspace reach the edit.
    sayfa()->clear();
    // Letters, the blank and the full stop are dropped one by one, which leaves 1 and 2.
    QTest::keyClicks(sayfa(), QStringLiteral("a1b2 ."));
    EXPECT_EQ(pageText(), QStringLiteral("12"));
    press(sayfa(), Qt::Key_Backspace);
    EXPECT_EQ(pageText(), QStringLiteral("1"));
    // The cursor stands behind the remaining "1". Left moves it in front, so Delete has a
    // character to remove; both keys must pass the filter.
    press(sayfa(), Qt::Key_Left);
    press(sayfa(), Qt::Key_Delete);
    EXPECT_EQ(pageText(), QString()) << "keys that type nothing keep their meaning";

    // Entering the edit selects its text, so a new number replaces it.
    sayfa()->setText(QStringLiteral("12"));
    // The selection is cleared and the focus moved to another widget, because setFocus on a widget
    // that already has the focus sends no focus event.
    sayfa()->deselect();
    button("SpIlkTo")->setFocus();
    sayfa()->setFocus();
    EXPECT_TRUE(waitUntil([&] { return sayfa()->selectedText() == QStringLiteral("12"); }));
}

TEST_F(ReportPreviewTest, ThePreviewsKeysPageScrollAndZoom) {
    TFrmPrev* preview = open(numberedReport(3));
    ReportPageView* view = preview->preview();
    view->setZoom(150);
    // Read after the zoom is set and used as the expected distance of one arrow key, so the table
    // does not depend on a fixed step size.
    const int vertical = view->scrollBar(Qt::Vertical).increment;
    const int horizontal = view->scrollBar(Qt::Horizontal).increment;
    struct Key {
        int key;
        int page;
        QPoint scroll; // horizontal, vertical positions afterwards
    };
    // One continuous sequence starting on page 1. PageDown on the last page changes nothing, and
    // the arrow keys scroll without leaving page 2, each move being undone before Home is pressed.
    const Key keys[] = {
        {Qt::Key_End, 3, {0, 0}},
        {Qt::Key_PageDown, 3, {0, 0}},
        {Qt::Key_PageUp, 2, {0, 0}},
        {Qt::Key_Down, 2, {0, vertical}},
        {Qt::Key_Right, 2, {horizontal, vertical}},
        {Qt::Key_Left, 2, {0, vertical}},
        {Qt::Key_Up, 2, {0, 0}},
        {Qt::Key_Home, 1, {0, 0}},
    };
    for (const Key& key : keys) {
        // A marker that no page number equals. It proves that the key rewrote the edit, even where
        // the page stays the same, as with PageDown on page 3.
        sayfa()->setText(QStringLiteral("x"));
        press(view, key.key);
        EXPECT_EQ(view->pageNumber(), key.page) << QKeySequence(key.key).toString().toStdString();
        EXPECT_EQ(pageText(), QString::number(key.page)) << "Sayfa shows the page after every key";
        EXPECT_EQ(QPoint(view->scrollBar(Qt::Horizontal).position,
                         view->scrollBar(Qt::Vertical).position),
                  key.scroll)
            << QKeySequence(key.key).toString().toStdString();
    }

    // The keypad's plus and minus are the zoom buttons, and only while enabled.
    press(view, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(view->zoom(), 160);
    press(view, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(view->zoom(), 150);
    // 150 is well away from the upper limit of 250, so only the disabled button can be what stops
    // the key.
    button("SpBuyutTo")->setEnabled(false);
    press(view, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(view->zoom(), 150);
    press(view, Qt::Key_Plus);
    EXPECT_EQ(view->zoom(), 150) << "the plus of the main keyboard is no command";
}

TEST_F(ReportPreviewTest, DraggingThePagePansItPastSevenPixels) {
    TFrmPrev* preview = open(numberedReport(1));
    ReportPageView* view = preview->preview();
    // Enlarged so that the page overflows the view both ways and the positions of 100 leave room
    // to scroll in either direction.
    view->setZoom(300);
    view->setScrollPosition(Qt::Horizontal, 100);
    view->setScrollPosition(Qt::Vertical, 100);
    QWidget* surface = view->viewport();
    const QPoint start = surface->rect().center();
    // A press beside the page would forget the start point instead of panning, so the rest makes
    // sense only with the centre on the page.
    ASSERT_TRUE(view->pageRect().contains(start));
    // Sends the event directly to the viewport and returns once it has been handled. `button` is
    // the one that caused the event and `held` those down afterwards, so a move passes NoButton
    // and a release no held buttons.
    auto mouse = [surface](QEvent::Type type, QPoint at, Qt::MouseButton button,
                           Qt::MouseButtons held) {
        QMouseEvent event(type, at, surface->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(surface, &event);
    };
    auto positions = [view] {
        return QPoint(view->scrollBar(Qt::Horizontal).position,
                      view->scrollBar(Qt::Vertical).position);
    };

    mouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(preview->pan().panning());
    EXPECT_EQ(surface->cursor().shape(), Qt::ClosedHandCursor);
    // Seven pixels each way stay within the threshold, so the remembered point is still `start`
    // and the next move is measured from there.
    mouse(QEvent::MouseMove, start + QPoint(-7, 7), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(positions(), QPoint(100, 100)) << "seven pixels do not scroll";
    // A move of -20 gives a scroll of -10, which is subtracted: 100 - (-10) = 110.
    mouse(QEvent::MouseMove, start + QPoint(-20, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(positions(), QPoint(110, 100)) << "twenty to the left scroll ten to the right";
    EXPECT_EQ(preview->pan().remembered(), start + QPoint(-20, 0));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ClosedHandCursor);
    mouse(QEvent::MouseButtonRelease, start + QPoint(-20, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(preview->pan().panning());
    // Override cursors form a stack in QApplication. Null means the release took off the one the
    // drag had put on; a leftover would cover the cursors checked below.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A press beside the page forgets the start and shows the normal cursor.
    view->setScrollPosition(Qt::Horizontal, 0);
    view->setScrollPosition(Qt::Vertical, 0);
    // With both bars at 0 the surround shows at the view's corner, so (2, 2) lies beside the page.
    ASSERT_FALSE(view->pageRect().contains(QPoint(2, 2)));
    mouse(QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(preview->pan().remembered(), PreviewPan::Forgotten);
    EXPECT_EQ(surface->cursor().shape(), Qt::ArrowCursor);
    mouse(QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
    // No button is held, so this move can only change the cursor.
    mouse(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(surface->cursor().shape(), Qt::OpenHandCursor) << "over the page, ready to pan";
}

TEST_F(ReportPreviewTest, PrintingTheSelectionPrintsOnlyThePageOnScreen) {
    TFrmPrev* preview = open(numberedReport(3));
    preview->preview()->showPage(2);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("secim.pdf"));
    // Filled inside the dialog callback and checked after the click, once the print command has
    // returned.
    QList<int> preset;
    answerDialogs([&](QDialog& dialog) {
        // A cast to a reference throws if another kind of dialog is opened, so the test fails
        // instead of going on with the wrong one.
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        preset = {print.fromPage(), print.toPage(), print.minPage(), print.maxPage()};
        EXPECT_TRUE(print.testOption(QAbstractPrintDialog::PrintCurrentPage));
        EXPECT_TRUE(print.testOption(QAbstractPrintDialog::PrintPageRange));
        // With an output file name the printer writes a file instead of using a device, which lets
        // the test read back the result.
        print.printer()->setOutputFileName(path);
        // Stands for the operator choosing the current page. The program has to read this choice
        // from the printer after the dialog is accepted.
        print.printer()->setPrintRange(QPrinter::CurrentPage);
        return true;
    });
    button("SpYazdirTo")->click();
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("PrintDialog1")});
    // The dialog was offered pages 2 to 3, from the page on screen to the last, within the limits
    // 1 to 3.
    EXPECT_EQ(preset, (QList<int>{2, 3, 1, 3}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor is gone";
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    // A single page, although the preset range was 2 to 3: the choice of the current page wins.
    ASSERT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.getAllText(0).text().trimmed(), QStringLiteral("Sayfa 2"));

    // Cancelled: nothing printed, the cursor as it was.
    QFile::remove(path);
    // Replaces the first runner. The earlier PDF has been removed, so a file at this path could
    // only come from the cancelled command.
    answerDialogs([&](QDialog& dialog) {
        dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(path);
        return false;
    });
    button("SpYazdirTo")->click();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ReportPreviewTest, ASavedReportOpensPrintableButNotSaveable) {
    QTemporaryDir folder;
    const QString saved = folder.filePath(QStringLiteral("liste.mrp"));
    QStringList read;
    // Replaces the program's reader, so no file has to exist. The pages are copied into the result
    // before the temporary document is released.
    window->setReportReader([&](const QString& path, QString*) -> std::optional<PreparedReport> {
        read << path;
        return numberedReport(2)->pages();
    });
    answerDialogs([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        EXPECT_EQ(files.nameFilters().value(0), QStringLiteral("Marvesa Rapor 1.0 ( *.MRP )"));
        files.selectFile(saved);
        return true;
    });
    button("SpAc")->click();
    EXPECT_EQ(read, QStringList{saved});
    // Gives null if there is another kind of form in the active sub-window, which the next
    // assertion catches.
    auto* preview = qobject_cast<TFrmPrev*>(window->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), saved);
    // The tag marks the report as loaded from a file; the expected toolbar state below, printable
    // but not saveable, goes with it.
    EXPECT_EQ(preview->report()->tag(), ReportDocument::kLoadedReportTag);
    EXPECT_EQ(preview->preview()->zoom(), 80);
    EXPECT_EQ(preview->preview()->pageCount(), 2);
    EXPECT_TRUE(
        waitUntil([&] { return bar()->isVisible() && !button("SpKaydetTo")->isEnabled(); }));
    EXPECT_TRUE(button("SpYazdirTo")->isEnabled());
    // Still not saveable once the idle update has run again.
    QTest::qWait(50);
    EXPECT_FALSE(button("SpKaydetTo")->isEnabled());
}

TEST_F(ReportPreviewTest, AnUnreadableReportFileShowsWhyAndOpensNoWindow) {
    // A reader reports failure by returning no report and putting the reason into `error`, which
    // is the text the box must show.
    window->setReportReader([](const QString&, QString* error) -> std::optional<PreparedReport> {
        *error = QStringLiteral("Rapor dosyası bozuk.");
        return std::nullopt;
    });
    answerDialogs([](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(QStringLiteral("/tmp/bozuk.mrp"));
        return true;
    });
    // Registered before the click, because the box opens and is accepted while the click is still
    // being handled.
    const QString& shown = expectBox();
    button("SpAc")->click();
    EXPECT_EQ(shown, QStringLiteral("Rapor dosyası bozuk."));
    EXPECT_TRUE(window->mdiArea()->subWindowList().isEmpty());

    // Cancelled: nothing read, nothing shown.
    bool asked = false;
    // The flag shows whether the reader is reached at all; returning no report alone would look
    // the same as a cancelled dialog.
    window->setReportReader([&](const QString&, QString*) -> std::optional<PreparedReport> {
        asked = true;
        return std::nullopt;
    });
    answerDialogs([](QDialog&) { return false; });
    button("SpAc")->click();
    EXPECT_FALSE(asked);
}

// `tag` decides which list of formats the dialog offers, so `entry` has a meaning only together
// with it. `written` is the file name after the entry's extension has been applied.
struct SaveCase {
    const char* what;
    int tag;
    int entry; // from 1
    const char* typed;
    ExportFormat format;
    const char* written;
};

TEST_F(ReportPreviewTest, TheSaveDialogNamesTheFileAndFormatOfTheChosenEntry) {
    const SaveCase cases[] = {
        {"the seventh entry of 767 is JPEG", 767, 7, "liste", ExportFormat::Jpeg, "liste.jpg"},
        {"the second entry of 2048 is comma text", 2048, 2, "liste", ExportFormat::CommaText,
         "liste.txt"},
        {"a typed extension gives way", 767, 5, "rapor.xyz", ExportFormat::Pdf, "rapor.pdf"},
        {"the first entry is the report file", 767, 1, "rapor", ExportFormat::ReportFile,
         "rapor.mrp"},
    };
    QTemporaryDir folder;
    for (const SaveCase& c : cases) {
        const auto report = numberedReport(1, c.tag, QStringLiteral("Tom.Listesi"));
        // Built from the same tag as the report, so it gives the very list the dialog is expected
        // to show.
        const ExportFilter filter(c.tag);
        QString proposed;
        const std::optional<ReportFileDialogs::SaveTarget> target =
            ReportFileDialogs::chooseSaveTarget(window, *report, [&](QDialog& dialog) {
                auto& files = dynamic_cast<QFileDialog&>(dialog);
                EXPECT_EQ(files.nameFilters(), filter.dialogFilters()) << c.what;
                // Read before selectFile replaces the proposed name.
                proposed = QFileInfo(files.selectedFiles().value(0)).fileName();
                files.selectFile(folder.filePath(QString::fromLatin1(c.typed)));
                // Entries count from 1 in the table but from 0 in the list, so entry 7 is index 6.
                files.selectNameFilter(filter.dialogFilters().value(c.entry - 1));
                return true;
            });
        EXPECT_EQ(proposed, QStringLiteral("Tom")) << "the title up to its last dot";
        // Fatal, since the next lines dereference the optional.
        ASSERT_TRUE(target.has_value()) << c.what;
        EXPECT_EQ(target->format, c.format) << c.what;
        EXPECT_EQ(target->path, folder.filePath(QString::fromLatin1(c.written))) << c.what;
    }
    // The temporary document lives until the end of the whole expression, so the reference stays
    // valid during the call.
    EXPECT_FALSE(ReportFileDialogs::chooseSaveTarget(window, *numberedReport(1), [](QDialog&) {
        return false;
    })) << "cancelled";
}

TEST_F(ReportPreviewTest, KaydetWritesTheActiveReportAndShowsAFailure) {
    open(numberedReport(1));
    QTemporaryDir folder;
    answerDialogs([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        // The folder "yok" is never created inside the temporary one, so writing must fail.
        files.selectFile(folder.filePath(QStringLiteral("yok/rapor")));
        files.selectNameFilter(files.nameFilters().value(4));
        return true;
    });
    const QString& shown = expectBox();
    button("SpKaydetTo")->click();
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Save")});
    EXPECT_FALSE(shown.isEmpty()) << "a folder that does not exist cannot be written to";
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("yok/rapor.pdf"))));
}

// What "Kaydet" writes as a report file, "Aç" opens again with the program's
// own reader: the same pages, now printable only.
TEST_F(ReportPreviewTest, AReportSavedAsAReportFileOpensAgainWithTheSamePages) {
    // Kept so that the pages can be compared with those read back at the end.
    const auto report = numberedReport(3);
    open(report);
    QTemporaryDir folder;
    answerDialogs([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        // The typed extension does not decide the format: the first entry does, and "kayıt.xyz"
        // becomes "kayıt.mrp".
        files.selectFile(folder.filePath(QStringLiteral("kayıt.xyz")));
        files.selectNameFilter(files.nameFilters().value(0));
        return true;
    });
    button("SpKaydetTo")->click();
    const QString saved = folder.filePath(QStringLiteral("kayıt.mrp"));
    ASSERT_TRUE(QFile::exists(saved));

    // Replaces the save runner, which would otherwise answer the open dialog as well.
    answerDialogs([&](QDialog& dialog) {
        dynamic_cast<QFileDialog&>(dialog).selectFile(saved);
        return true;
    });
    button("SpAc")->click();
    auto* preview = qobject_cast<TFrmPrev*>(window->mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), saved);
    EXPECT_TRUE(preview->report()->isLoaded());
    // Compares the contents: the loaded pages are a separate object that has been through the
    // file.
    EXPECT_TRUE(preview->report()->pages() == report->pages());
}

TEST_F(ReportPreviewTest, SeveralPreviewsEachKeepTheirPageAndTheToolbarFollowsTheActiveOne) {
    TFrmPrev* first = open(numberedReport(3));
    // Moves the first preview to page 3, so the two previews stand on different pages when the
    // toolbar changes over.
    button("SpSonTo")->click();
    TFrmPrev* second = open(numberedReport(5));
    EXPECT_EQ(window->workspace().ActivePreview(), second->preview());
    EXPECT_TRUE(waitUntil([&] { return pageText() == QStringLiteral("1"); }));
    button("SpSonrakiTo")->click();
    EXPECT_EQ(second->preview()->pageNumber(), 2);
    EXPECT_EQ(first->preview()->pageNumber(), 3);

    // The sub-window to activate is the parent of the preview form. The toolbar follows later,
    // hence the waits before the next click.
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
    EXPECT_TRUE(waitUntil([&] { return window->workspace().ActivePreview() == first->preview(); }));
    EXPECT_EQ(window->workspace().ActiveReport(), first->report());
    EXPECT_TRUE(waitUntil([&] { return pageText() == QStringLiteral("3"); }));
    button("SpOncekiTo")->click();
    EXPECT_EQ(first->preview()->pageNumber(), 2);
    // Already on page 2 before this click; it would show 1 if the button had acted on the wrong
    // preview.
    EXPECT_EQ(second->preview()->pageNumber(), 2);
}

TEST_F(ReportPreviewTest, ThePagesGoWithTheLastPreviewThatShowsThem) {
    std::shared_ptr<const ReportDocument> report = numberedReport(2);
    // Watches the document without keeping it alive.
    const std::weak_ptr<const ReportDocument> pages = report;
    TFrmPrev* one = open(report);
    // The guarded pointer turns null when the form is deleted, which shows that closing really
    // destroys it and does not just hide it.
    QPointer<TFrmPrev> other = open(report);
    // Gives up the test's own reference. Otherwise the document could never expire, whatever the
    // previews do.
    report.reset();
    one->parentWidget()->close();
    EXPECT_TRUE(waitUntil([&] { return window->mdiArea()->subWindowList().size() == 1; }));
    EXPECT_FALSE(pages.expired()) << "the other preview still shows them";
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(other->parentWidget()));
    other->parentWidget()->close();
    // Wait for the deletion first: until the form is gone it may still hold the pages, and the
    // last check would come too early.
    EXPECT_TRUE(waitUntil([&] { return other.isNull(); }));
    EXPECT_TRUE(waitUntil([&] { return !bar()->isVisible(); }));
    EXPECT_EQ(window->workspace().ActiveReport(), nullptr);
    EXPECT_TRUE(pages.expired());
}

} // namespace
