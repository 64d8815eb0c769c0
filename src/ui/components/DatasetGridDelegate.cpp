#include "DatasetGridDelegate.h"

#include "core/TurkishFormat.h"

#include <QDateTime>

DatasetGridDelegate::DatasetGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QColor DatasetGridDelegate::rowColour(int row) const {
    return rowColour_ ? rowColour_(row) : QColor();
}

QString DatasetGridDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    // A NULL date gives an invalid value, which both texts show as empty.
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return TurkishFormat::dateTimeText(value.toDateTime());
    case QMetaType::QDate:
        return TurkishFormat::dateText(value.toDate());
    default:
        return QStyledItemDelegate::displayText(value, locale);
    }
}

void DatasetGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (rowBold_ && rowBold_(index.row()))
        option->font.setBold(true);
    if (option->state & QStyle::State_Selected)
        return;
    const QColor colour = rowColour(index.row());
    if (colour.isValid())
        option->palette.setColor(QPalette::Text, colour);
}
