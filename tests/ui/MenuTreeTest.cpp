/*
 * Checks a tree that mirrors a menu bar and runs the menu's commands. The fixture builds a bar
 * with known names, images and tags, hands it to the tree, and the tests compare the nodes with
 * it. Choosing a node only starts a delay timer; the tests then call runSelectedCommand()
 * themselves instead of waiting. That triggers the menu's own action, and the handler's slot notes
 * its sender, so the recorded lists tell which item ran.
 */
#include "ui/components/MenuTree.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A menu handler as the main window has them: it learns which item was
// clicked only from sender().
class MenuHandler : public QObject {
    Q_OBJECT
public:
    // The three lists grow together, one entry per click, so the same position in each belongs to
    // the same click.
    QList<QAction*> senders;
    QList<int> tags;
    QList<int> images;

public slots:
    void clicked() {
        auto* action = qobject_cast<QAction*>(sender());
        senders << action;
        // A sender that is not an action is recorded as -1, which no item in the fixture has as
        // tag or image.
        tags << (action ? action->property("tag").toInt() : -1);
        images << (action ? action->property("imageIndex").toInt() : -1);
    }
};

// Gives each image index its own hue, so that a colour found in an icon identifies the index. 37
// and 360 have no common factor, so hues do not repeat within 360 indexes; index 53 gives 1961 %
// 360 = 161.
QColor imageColor(int index) {
    return QColor::fromHsv((index * 37) % 360, 200, 200);
}

QList<QIcon> colouredImages() {
    QList<QIcon> images;
    // Sixty images cover the highest index the fixture uses, which is 53.
    for (int i = 0; i < 60; ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(imageColor(i));
        images << QIcon(pixmap);
    }
    return images;
}

// The images are filled with one colour, so the middle pixel stands for the whole icon. It is
// opaque and can be compared directly with QColor::rgb().
QRgb centreOf(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().pixel(8, 8);
}

// A menu bar shaped like the main window's: named menus and items, images and
// tags, a separator, an unnamed item, hidden items and a hidden submenu.
class MenuTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QMenu* ayarlar = addMenu("Ayarlar1", "&Ayarlar", 22);
        addItem(ayarlar, "Tanmlar1", "&Tanımlar", 53);
        // Hidden before the tree is built, so it must get no node until the menu is assigned
        // again.
        addItem(ayarlar, "HaberlemePortu1", "Haberleşme Portu", 50)->setVisible(false);

        QMenu* vardelon = addMenu("Vardelon1", "&Vardelon", 23);
        addItem(vardelon, "TOMTanmlama1", "TOM Tanımlama", 29);
        // The separator has a name on purpose: it must be left out for being a separator, not for
        // lacking a name.
        vardelon->addSeparator()->setObjectName("N1");
        addItem(vardelon, "ofr1", "Şoför", 31);
        // Visible but without an object name, and therefore left out of the tree.
        vardelon->addAction("unnamed");
        QMenu* islemler = addSubmenu(vardelon, "lemler1", "İşlemler", 33);
        addItem(islemler, "Zaman1", "Zaman", 34);
        addItem(islemler, "KaytAktar1", "Kayıt &Aktar", 37);
        QMenu* gizli = addSubmenu(vardelon, "Gizli1", "Gizli", 45);
        // Only the submenu is hidden. Its item below stays visible in itself, so its absence from
        // the tree shows that a hidden menu takes its whole branch with it.
        gizli->menuAction()->setVisible(false);
        addItem(gizli, "GizliAlt1", "Gizli alt", 46);

        QMenu* raporlar = addMenu("Raporlar1", "&Raporlar", 24);
        const char* reports[] = {"Güvenlik Görevlisi", "Kontrol Noktası", "Olay Raporu"};
        for (int tag = 0; tag < 3; ++tag) {
            // Tag, name and image run together: tag 1 makes Rapor1 with image 41, the values
            // checked when that report is chosen.
            QAction* item = addItem(raporlar, QString("Rapor%1").arg(tag), reports[tag], 40 + tag);
            item->setProperty("tag", tag);
        }
        addItem(raporlar, "Basamakla1", "&Basamakla && Döşe", 12);

        tree.setImages(colouredImages());
        // Builds the nodes at once, so the bar is completed first.
        tree.setMenu(&menuBar);
        tree.resize(223, 400);
    }

    QMenu* addMenu(const QString& name, const QString& text, int image) {
        QMenu* menu = menuBar.addMenu(text);
        menu->setObjectName(name);
        // The image belongs to the menu's action, which stands for the menu in its parent. Menus
        // are not connected to the handler; only addItem() does that.
        menu->menuAction()->setProperty("imageIndex", image);
        return menu;
    }

    QMenu* addSubmenu(QMenu* parent, const QString& name, const QString& text, int image) {
        QMenu* menu = parent->addMenu(text);
        menu->setObjectName(name);
        menu->menuAction()->setProperty("imageIndex", image);
        return menu;
    }

    QAction* addItem(QMenu* menu, const QString& name, const QString& text, int image) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setProperty("imageIndex", image);
        QObject::connect(action, &QAction::triggered, &handler, &MenuHandler::clicked);
        return action;
    }

    QAction* action(const char* name) { return menuBar.findChild<QAction*>(name); }
    // Finds a node at any depth by its exact caption, or null when the tree has none. Captions in
    // the fixture are unique, so the first match is the only one.
    QTreeWidgetItem* node(const QString& text) {
        const QList<QTreeWidgetItem*> found =
            tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    // The tree as text: one line per node, indented by level.
    static QStringList outline(const QTreeWidgetItem* item, int level = 0) {
        // Two spaces per level: "Zaman" at level 2 becomes four spaces and the caption.
        QStringList lines{QString(level * 2, ' ') + item->text(0)};
        for (int i = 0; i < item->childCount(); ++i)
            lines << outline(item->child(i), level + 1);
        return lines;
    }
    QStringList outline() const {
        QStringList lines;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            lines << outline(tree.topLevelItem(i));
        return lines;
    }

    // Members are destroyed in reverse order: first the tree, then the bar with the actions it
    // refers to, and last the handler those actions are connected to.
    MenuHandler handler;
    QMenuBar menuBar;
    MenuTree tree;
};

} // namespace

TEST_F(MenuTreeTest, MirrorsTheVisibleNamedItemsOfTheMenu) {
    EXPECT_EQ(outline(), QStringList({
                             "Ayarlar",
                             "  Tanımlar",
                             "Vardelon",
                             "  TOM Tanımlama",
                             "  Şoför",
                             "  İşlemler",
                             "    Zaman",
                             "    Kayıt Aktar",
                             "Raporlar",
                             "  Güvenlik Görevlisi",
                             "  Kontrol Noktası",
                             "  Olay Raporu",
                             "  Basamakla & Döşe",
                         }))
        << outline().join('\n').toStdString();
    EXPECT_EQ(tree.objectName(), "Tree");
    // The two lookups are checked in opposite directions, from node to action and from action to
    // node.
    EXPECT_EQ(tree.actionOf(node("Zaman")), action("Zaman1"));
    EXPECT_EQ(tree.itemOf(action("ofr1")), node("Şoför"));
    for (QTreeWidgetItem* item : tree.findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) {
        if (item->childCount() > 0) {
            EXPECT_TRUE(item->isExpanded()) << item->text(0).toStdString();
        }
    }
}

TEST_F(MenuTreeTest, RebuildsWhenTheMenuIsAssignedAgain) {
    // One item disappears and another appears, so a rebuild must both drop and add nodes.
    action("ofr1")->setVisible(false);
    action("HaberlemePortu1")->setVisible(true);
    tree.setMenu(&menuBar);
    EXPECT_EQ(node("Şoför"), nullptr);
    ASSERT_NE(node("Haberleşme Portu"), nullptr);
    EXPECT_EQ(node("Haberleşme Portu")->parent(), node("Ayarlar"));
    // A null menu is allowed and leaves the tree empty.
    tree.setMenu(nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
}

TEST_F(MenuTreeTest, MenusAreBoldOnTheirColourWithoutPictureAndItemsShowTheirPicture) {
    EXPECT_FALSE(tree.rootIsDecorated());
    EXPECT_EQ(tree.indentation(), 19);
    for (const char* menu : {"Ayarlar", "Vardelon", "Raporlar"}) {
        QTreeWidgetItem* root = node(menu);
        ASSERT_NE(root, nullptr) << menu;
        EXPECT_TRUE(root->font(0).bold()) << menu;
        EXPECT_EQ(root->background(0).color(), QColor(130, 162, 209)) << menu;
        EXPECT_TRUE(root->icon(0).isNull()) << menu;
    }
    struct ItemImage {
        const char* text;
        int image;
    };
    // İşlemler is a submenu, yet it must look like an item: the bold font and the coloured row are
    // for the top level only.
    for (const ItemImage& item : {ItemImage{"Tanımlar", 53}, ItemImage{"İşlemler", 33},
                                  ItemImage{"Kayıt Aktar", 37}, ItemImage{"Olay Raporu", 42}}) {
        QTreeWidgetItem* child = node(item.text);
        ASSERT_NE(child, nullptr) << item.text;
        EXPECT_FALSE(child->font(0).bold()) << item.text;
        EXPECT_EQ(child->background(0).style(), Qt::NoBrush) << item.text;
        EXPECT_EQ(centreOf(child->icon(0)), imageColor(item.image).rgb()) << item.text;
    }
}

TEST_F(MenuTreeTest, MenuRowsAreColouredAcrossTheWholeWidth) {
    tree.show();
    const QRect row = tree.visualItemRect(node("Raporlar"));
    const QImage image = tree.viewport()->grab().toImage();
    // One pixel near the right edge and one at the left edge lie away from the caption, so they
    // have the colour only if the whole row is painted.
    EXPECT_EQ(image.pixelColor(tree.viewport()->width() - 2, row.center().y()),
              QColor(130, 162, 209));
    EXPECT_EQ(image.pixelColor(1, row.center().y()), QColor(130, 162, 209));
}

TEST_F(MenuTreeTest, ChoosingANodeRunsItsItemAsAMenuClickAfterTheDelay) {
    tree.setCurrentItem(node("Kontrol Noktası"));
    EXPECT_TRUE(tree.changeDelayTimer().isActive());
    EXPECT_EQ(tree.changeDelayTimer().interval(), 500);
    EXPECT_TRUE(handler.senders.isEmpty());

    // Stands for the timer running out, so the test need not wait 500 ms.
    tree.runSelectedCommand();
    EXPECT_EQ(handler.senders, QList<QAction*>({action("Rapor1")}));
    EXPECT_EQ(handler.tags, QList<int>({1}));
    EXPECT_EQ(handler.images, QList<int>({41}));
    // Back on the first node, whose menu runs nothing.
    EXPECT_EQ(tree.currentItem(), node("Ayarlar"));
    EXPECT_TRUE(tree.selectedItems().contains(node("Ayarlar")));
    // Going back to the first node is itself a change of the current node, but it must not start
    // the delay again.
    EXPECT_FALSE(tree.changeDelayTimer().isActive());

    // The same node again is a new choice.
    tree.setCurrentItem(node("Kontrol Noktası"));
    tree.runSelectedCommand();
    EXPECT_EQ(handler.tags, QList<int>({1, 1}));
}

TEST_F(MenuTreeTest, AClickOnANodeStartsTheDelay) {
    tree.show();
    const QRect row = tree.visualItemRect(node("Güvenlik Görevlisi"));
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the tree itself.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(tree.currentItem(), node("Güvenlik Görevlisi"));
    EXPECT_TRUE(tree.changeDelayTimer().isActive());
    tree.runSelectedCommand();
    EXPECT_EQ(handler.tags, QList<int>({0}));
}

TEST_F(MenuTreeTest, OnlyTheLastChoiceWithinTheDelayRuns) {
    tree.setCurrentItem(node("Zaman"));
    // Replaces the first choice while its delay is still running; Zaman must leave no entry in the
    // handler's list.
    tree.setCurrentItem(node("Şoför"));
    EXPECT_TRUE(tree.changeDelayTimer().isActive());
    tree.runSelectedCommand();
    EXPECT_EQ(handler.senders, QList<QAction*>({action("ofr1")}));
}

TEST_F(MenuTreeTest, MenusAndDisabledItemsRunNothing) {
    bool menuRan = false;
    ASSERT_NE(node("İşlemler"), nullptr);
    // Menu actions are not connected to the handler, so an empty senders list would not reveal a
    // triggered menu. This flag does.
    QObject::connect(tree.actionOf(node("İşlemler")), &QAction::triggered, [&] { menuRan = true; });
    for (const char* text : {"Vardelon", "İşlemler"}) {
        tree.setCurrentItem(node(text));
        tree.runSelectedCommand();
        // Even a choice that runs nothing returns to the first node, so the same menu can be
        // chosen again.
        EXPECT_EQ(tree.currentItem(), node("Ayarlar")) << text;
    }
    // Disabled after the tree was built and without a new setMenu(), so the tree has to respect
    // the action's present state.
    action("Zaman1")->setEnabled(false);
    tree.setCurrentItem(node("Zaman"));
    tree.runSelectedCommand();
    EXPECT_FALSE(menuRan);
    EXPECT_TRUE(handler.senders.isEmpty());
}

// A single "&" marks the accelerator and is dropped, while "&&" stands for a real ampersand and
// becomes one. Text without marks stays as it is.
TEST(MenuTreeCaption, RemovesAcceleratorMarks) {
    EXPECT_EQ(MenuTree::caption("&Tümünü Simge Yap"), "Tümünü Simge Yap");
    EXPECT_EQ(MenuTree::caption("Kayıt &Aktar"), "Kayıt Aktar");
    EXPECT_EQ(MenuTree::caption("Isı && Nem"), "Isı & Nem");
    EXPECT_EQ(MenuTree::caption("Yatay Döşe"), "Yatay Döşe");
}

#include "MenuTreeTest.moc"
