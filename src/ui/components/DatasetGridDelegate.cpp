/*
 * Draws the cells of a grid and carries edits back to the model, handing a cell to the
 * DatasetCellEditor registered for its field and leaving other cells to Qt. For an edit,
 * createEditor makes the widget and records it in openEditors_, setEditorData fills it, and
 * eventFilter decides whether Enter or a loss of focus may commit it. The commit ends in
 * setModelData, which reads the widget again and writes or refuses the value. Fields whose editor
 * reports a checked state skip that path: editorEvent switches them in the cell.
 */
#include "DatasetGridDelegate.h"

#include "core/TurkishFormat.h"
#include "storage/DatasetTableModel.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>

DatasetGridDelegate::DatasetGridDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QColor DatasetGridDelegate::rowColour(int row) const {
    return rowColour_ ? rowColour_(row) : QColor();
}

// Names are upper-cased here and in cellEditor, so a lookup does not depend on case. Shared
// ownership lets one editor serve several fields.
void DatasetGridDelegate::setCellEditor(const QString& field,
                                        std::shared_ptr<DatasetCellEditor> editor) {
    if (editor)
        editors_.insert(field.toUpper(), std::move(editor));
    else
        editors_.remove(field.toUpper());
}

DatasetCellEditor* DatasetGridDelegate::cellEditor(const QModelIndex& index) const {
    if (editors_.isEmpty() || !index.isValid())
        return nullptr;
    const QString field = index.data(DatasetTableModel::FieldNameRole).toString().toUpper();
    const auto found = editors_.constFind(field);
    return found == editors_.constEnd() ? nullptr : found->get();
}

// The base initStyleOption fills the cell text through this method, so a cell editor's text, set
// afterwards, replaces it.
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
    if (const DatasetCellEditor* editor = cellEditor(index)) {
        const QVariant value = index.data(Qt::EditRole);
        // A checked state wins over a text. Otherwise a null text keeps what the base class
        // produced, while an empty one that is not null blanks the cell, as DatasetLookupEditor
        // does for an unmatched key.
        if (const std::optional<bool> checked = editor->checked(value)) {
            option->features |= QStyleOptionViewItem::HasCheckIndicator;
            option->checkState = *checked ? Qt::Checked : Qt::Unchecked;
            option->text.clear();
        } else if (const QString text = editor->text(value); !text.isNull()) {
            option->text = text;
        }
    }
    if (rowBold_ && rowBold_(index.row()))
        option->font.setBold(true);
    if (option->state & QStyle::State_Selected)
        return;
    const QColor colour = rowColour(index.row());
    if (colour.isValid())
        option->palette.setColor(QPalette::Text, colour);
}

QWidget* DatasetGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
    const DatasetCellEditor* editor = cellEditor(index);
    if (!editor)
        return QStyledItemDelegate::createEditor(parent, option, index);
    if (editor->checked(index.data(Qt::EditRole)))
        return nullptr; // switched in the cell itself (editorEvent)
    QWidget* widget = editor->create(parent);
    widget->setAutoFillBackground(true);
    // The persistent index follows its cell when rows are inserted or removed above it. The entry
    // goes when the widget is destroyed; `gone` serves only as a key, since its widget part no
    // longer exists by then.
    openEditors_.insert(widget, index);
    connect(widget, &QObject::destroyed, this,
            [this](QObject* gone) { openEditors_.remove(gone); });
    return widget;
}

// Qt's own handling of Enter would keep a masked edit that is not filled open
// without a word; the operator is told why instead, and the editor stays open.
// Focus leaving an editor whose value would be refused (to the error box, to
// another window) leaves it open as it is; moving to another cell still
// commits it, and reports the refusal.
bool DatasetGridDelegate::eventFilter(QObject* object, QEvent* event) {
    const auto found = openEditors_.constFind(object);
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    // Widgets made by Qt's default editor are not in openEditors_, and other keys, such as Escape,
    // need no check, so both go to the base class.
    if (found == openEditors_.constEnd() || (!enter && event->type() != QEvent::FocusOut))
        return QStyledItemDelegate::eventFilter(object, event);
    auto* editor = static_cast<QWidget*>(object);
    const DatasetCellEditor* cell = cellEditor(*found);
    const QString refusal = cell ? cell->read(editor).refusal : QString();
    // Returning false lets the widget handle the loss of focus but skips the base class, which
    // would commit and close.
    if (!enter)
        return refusal.isEmpty() ? QStyledItemDelegate::eventFilter(object, event) : false;
    if (!refusal.isEmpty()) {
        emit valueRefused(refusal);
        return true;
    }
    // The commit must come first: the view answers it by calling setModelData with this widget,
    // and closing releases the widget.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void DatasetGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (const DatasetCellEditor* cell = cellEditor(index))
        cell->show(editor, index.data(Qt::EditRole));
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void DatasetGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
    const DatasetCellEditor* cell = cellEditor(index);
    if (!cell) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const DatasetCellEditor::Reading reading = cell->read(editor);
    if (!reading.refusal.isEmpty()) {
        emit valueRefused(reading.refusal);
        return;
    }
    // An unchanged value is not written, so that opening and leaving an editor
    // does not start editing the row.
    const QVariant old = index.data(Qt::EditRole);
    // A null number can compare equal to 0, so nullness is compared as well; otherwise a 0 typed
    // into a blank cell could be dropped as unchanged.
    if (old.isNull() == reading.value.isNull() && old == reading.value)
        return;
    model->setData(index, reading.value, Qt::EditRole);
}

bool DatasetGridDelegate::isToggle(QEvent* event, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    // The check indicator is a feature that initStyleOption adds; without it the style would not
    // lay out a box to test the click against.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget);
    return box.contains(static_cast<QMouseEvent*>(event)->position().toPoint());
}

bool DatasetGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    const DatasetCellEditor* cell = cellEditor(index);
    const QVariant value = index.data(Qt::EditRole);
    if (!cell || !cell->checked(value) || !(index.flags() & Qt::ItemIsEditable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // False tells the view that the event was not used here. A toggle is written at once, as no
    // editor widget is open to commit later.
    if (!isToggle(event, option, index))
        return false;
    model->setData(index, cell->toggled(value), Qt::EditRole);
    return true;
}
