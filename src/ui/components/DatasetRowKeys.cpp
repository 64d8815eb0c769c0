/*
 * Translates list keys into moves of the dataset's current record, leaving other keys to the
 * caller.
 */
#include "DatasetRowKeys.h"

#include "DatasetGrid.h"
#include "storage/Dataset.h"

#include <QHeaderView>
#include <QList>

bool DatasetRowKeys::move(DatasetGrid* grid, int key) {
    static const QList<int> RowKeys{Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                    Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
    if (!RowKeys.contains(key))
        return false;
    Dataset* rows = grid->dataset();
    // The key still counts as handled when there is no row to move to.
    if (!rows || !rows->isOpen() || rows->isEmpty())
        return true;
    const int last = rows->recordCount() - 1;
    switch (key) {
    case Qt::Key_Up:
        rows->prior();
        break;
    case Qt::Key_Down:
        rows->next();
        break;
    case Qt::Key_Home:
        rows->first();
        break;
    case Qt::Key_End:
        rows->last();
        break;
    case Qt::Key_PageUp:
        rows->setRecNo(qMax(0, rows->recNo() - rowsPerPage(grid)));
        break;
    // Only Page Down gets here, as RowKeys was checked above. With 10 rows, record 7 and a page of
    // 5, the move stops at 9.
    default:
        rows->setRecNo(qMin(last, rows->recNo() + rowsPerPage(grid)));
        break;
    }
    return true;
}

int DatasetRowKeys::rowsPerPage(const DatasetGrid* grid) {
    // The lower limit of 1 prevents a division by zero.
    const int rowHeight = qMax(1, grid->verticalHeader()->defaultSectionSize());
    return qMax(1, grid->viewport()->height() / rowHeight);
}
