#include "MenuTree.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>

const QColor MenuTree::RootBackground(130, 162, 209);

namespace {

int imageIndexOf(const QAction* action) {
    bool ok = false;
    const int index = action->property("imageIndex").toInt(&ok);
    return ok ? index : -1;
}

// Only visible, named commands appear; separators never do.
bool belongsInTree(const QAction* action) {
    if (action->isSeparator() || !action->isVisible())
        return false;
    if (!action->objectName().isEmpty())
        return true;
    // A submenu's action usually carries no name of its own; its menu does.
    return action->menu() && !action->menu()->objectName().isEmpty();
}

} // namespace

MenuTree::MenuTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("Tree"));
    setColumnCount(1);
    header()->hide();
    header()->setStretchLastSection(true);
    setRootIsDecorated(false);
    setIndentation(NodeIndent);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Hot tracking: the item under the mouse is highlighted by the style.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);

    changeDelay_.setSingleShot(true);
    changeDelay_.setInterval(ChangeDelay);
    connect(&changeDelay_, &QTimer::timeout, this, &MenuTree::runSelectedCommand);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &MenuTree::selectionChangedByOperator);
}

void MenuTree::setMenu(QMenuBar* menuBar) {
    changeDelay_.stop();
    menuBar_ = menuBar;
    reselecting_ = true;
    clear();
    actions_.clear();
    if (menuBar_) {
        for (QAction* action : menuBar_->actions()) {
            if (!belongsInTree(action))
                continue;
            QTreeWidgetItem* root = addNode(nullptr, action);
            if (action->menu())
                addMenuNodes(root, action->menu());
        }
    }
    expandAll();
    reselecting_ = false;
}

void MenuTree::addMenuNodes(QTreeWidgetItem* parent, QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (!belongsInTree(action))
            continue;
        QTreeWidgetItem* node = addNode(parent, action);
        if (action->menu())
            addMenuNodes(node, action->menu());
    }
}

QTreeWidgetItem* MenuTree::addNode(QTreeWidgetItem* parent, QAction* action) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, caption(action->text()));
    actions_.insert(item, action);
    decorate(item);
    return item;
}

// Menus are drawn bold on a coloured full row without a picture; commands
// plainly with their picture.
void MenuTree::decorate(QTreeWidgetItem* item) const {
    if (!item->parent()) {
        QFont bold = font();
        bold.setBold(true);
        item->setFont(0, bold);
        item->setBackground(0, RootBackground);
        item->setIcon(0, QIcon());
        return;
    }
    const QAction* action = actionOf(item);
    const int index = action ? imageIndexOf(action) : -1;
    item->setIcon(0, images_ && index >= 0 ? images_(index) : QIcon());
}

void MenuTree::setImages(ImageSource images) {
    images_ = std::move(images);
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it)
        decorate(it.key());
}

void MenuTree::setImages(const QList<QIcon>& images) {
    setImages([images](int index) { return images.value(index); });
}

QAction* MenuTree::actionOf(const QTreeWidgetItem* item) const {
    return actions_.value(const_cast<QTreeWidgetItem*>(item));
}

QTreeWidgetItem* MenuTree::itemOf(const QAction* action) const {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        if (it.value() == action)
            return it.key();
    }
    return nullptr;
}

QString MenuTree::caption(const QString& menuText) {
    QString result;
    result.reserve(menuText.size());
    for (qsizetype i = 0; i < menuText.size(); ++i) {
        if (menuText.at(i) == QLatin1Char('&')) {
            if (i + 1 < menuText.size() && menuText.at(i + 1) == QLatin1Char('&'))
                result += menuText.at(++i);
            continue;
        }
        result += menuText.at(i);
    }
    return result;
}

void MenuTree::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {
    // No lines and no expand buttons: the tree always stays fully open.
}

void MenuTree::selectionChangedByOperator() {
    if (!reselecting_)
        changeDelay_.start();
}

void MenuTree::runSelectedCommand() {
    changeDelay_.stop();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QAction* action = selected.isEmpty() ? nullptr : actionOf(selected.first());
    // A menu opens its items when clicked and runs nothing; a command runs as
    // from the menu (a disabled one does nothing there either).
    QPointer<MenuTree> self(this);
    if (action && !action->menu())
        action->trigger();
    // The command may have opened a modal window during which this tree went away.
    if (self)
        selectFirstNode();
}

void MenuTree::selectFirstNode() {
    QTreeWidgetItem* first = topLevelItem(0);
    if (!first)
        return;
    reselecting_ = true;
    setCurrentItem(first);
    reselecting_ = false;
}
