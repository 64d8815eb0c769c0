// The workspace the main window shares with its child windows: who may take a
// search back, a preview forgotten with its widget, one window per kind.
#include "ui/app/Workspace.h"
#include "FakeReportPreview.h"
#include "storage/DataSource.h"
#include "ui/app/TFrSplash.h"
#include "ui/definitions/TFrGuzergah.h"
#include "ui/definitions/TFrSofor.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

namespace {

// A search handler is tied to the object that set it. A release by another object returns false
// and leaves the handler usable, which the call through SearchHandler() proves.
TEST(WorkspaceTest, OnlyTheWindowThatSetTheSearchTakesItBack) {
    Workspace workspace;
    QSignalSpy changed(&workspace, &Workspace::searchHandlerChanged);
    QObject first, second;
    int runs = 0;
    workspace.setSearchHandler(&first, [&runs](QObject*) { ++runs; });
    EXPECT_FALSE(workspace.releaseSearchHandler(&second));
    ASSERT_TRUE(workspace.SearchHandler());
    workspace.SearchHandler()(nullptr);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(workspace.releaseSearchHandler(&first));
    EXPECT_FALSE(workspace.SearchHandler());
    // One signal for setting and one for the owner's release. The refused release in between adds
    // none.
    EXPECT_EQ(changed.count(), 2);

    // Cleared by another window: the first one's release changes nothing more.
    workspace.setSearchHandler(&first, [](QObject*) {});
    // An empty handler clears the search whoever set it, so the first window no longer has
    // anything to release.
    workspace.setSearchHandler(&second, {});
    EXPECT_FALSE(workspace.SearchHandler());
    EXPECT_FALSE(workspace.releaseSearchHandler(&first));
}

TEST(WorkspaceTest, APreviewAndItsReportAreForgottenWithThePreviewsWidget) {
    Workspace workspace;
    QSignalSpy changed(&workspace, &Workspace::activePreviewChanged);
    // The test keeps its own reference, so the report outlives the preview. A null ActiveReport()
    // later therefore means that the workspace let go of it, not that the report was freed.
    const auto report = std::make_shared<const ReportDocument>(
        QStringLiteral("Rapor"), ReportDocument::kDefaultTag, PreparedReport{});
    auto* preview = new FakeReportPreview(2);
    workspace.setActivePreview(preview, report);
    EXPECT_EQ(workspace.ActivePreview(), preview);
    EXPECT_EQ(workspace.ActiveReport(), report);
    workspace.setActivePreview(preview, report);
    EXPECT_EQ(changed.count(), 1) << "setting the same preview again is no change";

    // No call tells the workspace about this; it has to notice the widget's destruction itself,
    // clear both values and signal once more, making 2.
    delete preview;
    EXPECT_EQ(workspace.ActivePreview(), nullptr);
    EXPECT_EQ(workspace.ActiveReport(), nullptr);
    EXPECT_EQ(changed.count(), 2);
}

// Each value is set twice with the same content and must signal once, so listeners do not refresh
// for nothing.
TEST(WorkspaceTest, ValuesSignalTheirChangesOnly) {
    Workspace workspace;
    QSignalSpy source(&workspace, &Workspace::activeDataSourceChanged);
    QSignalSpy period(&workspace, &Workspace::reportPeriodChanged);
    DataSource data;
    workspace.setActiveDataSource(&data);
    workspace.setActiveDataSource(&data);
    EXPECT_EQ(source.count(), 1);
    workspace.setReportPeriod(100, 102);
    workspace.setReportPeriod(100, 102);
    EXPECT_EQ(period.count(), 1);
    EXPECT_EQ(workspace.ReportDateFrom(), 100);
    EXPECT_EQ(workspace.ReportDateTo(), 102);
}

TEST(WorkspaceTest, OneWindowPerKindMadeOnFirstUseAndForgottenWhenClosedOrFreed) {
    Workspace workspace;
    // Counts the runs of the factory, which shows whether singleWindow() made a window or returned
    // the kept one.
    int made = 0;
    auto makeRoutes = [&made] {
        ++made;
        return new TFrGuzergah;
    };
    TFrGuzergah* routes = workspace.singleWindow<TFrGuzergah>(makeRoutes);
    EXPECT_EQ(workspace.singleWindow<TFrGuzergah>(makeRoutes), routes);
    EXPECT_EQ(made, 1);
    // A subclass is a kind of its own.
    EXPECT_EQ(workspace.window<TFrSofor>(), nullptr);
    TFrSofor* drivers = workspace.singleWindow<TFrSofor>([] { return new TFrSofor; });
    // TFrSofor derives from TFrGuzergah, so the lookup must go by the exact class. The cast only
    // makes the two pointers comparable.
    EXPECT_NE(static_cast<TFrGuzergah*>(drivers), routes);
    EXPECT_EQ(workspace.window<TFrGuzergah>(), routes);

    // Closing: forgotten at once, although it is freed later.
    workspace.forgetWindow(routes);
    EXPECT_EQ(workspace.window<TFrGuzergah>(), nullptr);
    EXPECT_EQ(workspace.window<TFrSofor>(), drivers);
    TFrGuzergah* again = workspace.singleWindow<TFrGuzergah>(makeRoutes);
    // The old window is still alive here, so the two addresses are sure to differ; freeing it
    // earlier could let the new one reuse its address.
    EXPECT_NE(again, routes);
    EXPECT_EQ(made, 2);
    // Forgetting a window does not free it, so the test deletes both. Only the second was still
    // kept, and its deletion must empty the entry.
    delete routes;
    delete again;
    EXPECT_EQ(workspace.window<TFrGuzergah>(), nullptr);

    // A window made elsewhere and kept.
    QPointer<TFrSplash> splash = new TFrSplash;
    workspace.keepWindow(splash.data());
    EXPECT_EQ(workspace.window<TFrSplash>(), splash.data());
    delete splash;
    EXPECT_EQ(workspace.window<TFrSplash>(), nullptr);
    delete drivers;
}

} // namespace
