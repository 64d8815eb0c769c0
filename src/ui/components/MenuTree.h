#pragma once

#include <QAction>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

class QMenu;

// The navigation tree beside the MDI area: a mirror of the main menu. Every
// visible, named command of the menu bar is a node under its menu's node;
// choosing a node runs the command exactly as a click on the menu item would
// (QAction::trigger(), so handlers see the action as sender and read its
// "tag" and "imageIndex" properties), then the first node is selected again.
class MenuTree : public QTreeWidget {
    Q_OBJECT
public:
    using ImageSource = std::function<QIcon(int imageIndex)>;

    static constexpr int ChangeDelay = 500;
    static constexpr int NodeIndent = 19;
    static const QColor RootBackground;

    explicit MenuTree(QWidget* parent = nullptr);

    // Builds the nodes from `menuBar`'s menus (nullptr empties the tree).
    void setMenu(QMenuBar* menuBar);
    QMenuBar* menu() const { return menuBar_; }

    // Where the pictures of the nodes come from; an image number is the
    // action's "imageIndex" property.
    void setImages(ImageSource images);
    void setImages(const QList<QIcon>& images);

    QAction* actionOf(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* itemOf(const QAction* action) const;

    // Runs the selected node's command once the selection has rested for the
    // change delay.
    QTimer& changeDelayTimer() { return changeDelay_; }
    // What the change delay does when it ends, at once: runs the selected
    // node's command and selects the first node again.
    void runSelectedCommand();

    // The caption of a menu text: accelerator marks removed, "&&" kept as "&".
    static QString caption(const QString& menuText);

protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    void addMenuNodes(QTreeWidgetItem* parent, QMenu* menu);
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, QAction* action);
    void decorate(QTreeWidgetItem* item) const;
    void selectionChangedByOperator();
    void selectFirstNode();

    QPointer<QMenuBar> menuBar_;
    ImageSource images_;
    QHash<QTreeWidgetItem*, QPointer<QAction>> actions_;
    QTimer changeDelay_;
    bool reselecting_ = false;
};
