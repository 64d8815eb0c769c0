#pragma once

#include <QIcon>
#include <QList>

// The pictures of the main window's menu, tree, toolbars and child windows,
// drawn by the program itself. An image number is an index into this list:
// the menu items carry theirs in the "imageIndex" property; the toolbar
// buttons use the numbers below the menu's.
class TreeImages {
public:
    enum Toolbar {
        Save = 0,
        Open,
        Print,
        Find,
        First,
        Prior,
        Next,
        Last,
        Insert,
        Delete,
        Edit,
        Post,
        Cancel,
        Refresh,
        PageFirst,
        PagePrior,
        PageNext,
        PageLast,
        ZoomOut,
        ZoomIn,
        PageWidth,
        WholePage
    };
    static constexpr int Count = 54;

    static QIcon icon(int imageIndex);
    static QList<QIcon> list();
};
