/*
 * Gives columns their titles by looking up the source's own header, the field name, among those
 * set; a column without one falls through to the source.
 */
#include "DatasetColumnTitles.h"

DatasetColumnTitles::DatasetColumnTitles(QObject* parent) : QIdentityProxyModel(parent) {}

void DatasetColumnTitles::setTitle(const QString& field, const QString& title) {
    // Kept in upper case to match the lookup in headerData, so a title set for "Name" is found for
    // a column "NAME".
    titles_.insert(field.toUpper(), title);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant DatasetColumnTitles::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString field =
            QIdentityProxyModel::headerData(section, orientation, role).toString().toUpper();
        const auto title = titles_.constFind(field);
        if (title != titles_.constEnd())
            return *title;
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

int DatasetColumnTitles::columnOf(const QString& field) const {
    if (!sourceModel())
        return -1;
    for (int column = 0; column < sourceModel()->columnCount(); ++column) {
        // Asks the source model, because this proxy's header may already be a title instead of the
        // field name.
        const QString name = sourceModel()->headerData(column, Qt::Horizontal).toString();
        if (name.compare(field, Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}
