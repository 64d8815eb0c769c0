#pragma once

#include "DatasetCellEditor.h"

#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

// How a DatasetGrid draws and edits its cells: date-times in the program's own
// text (never the machine's locale), and optionally a text colour per row for rows
// that are not selected (a selected row keeps the selection colours) and rows in
// bold (selected or not). A field given a cell editor is drawn and edited by it
// (see DatasetCellEditor); a typed value the editor refuses is not written and
// valueRefused tells why. Enter in such an editor commits its value and closes
// it, or, when the value is refused, keeps it open (Escape abandons the typing).
// Other editable fields get Qt's editor for their type.
class DatasetGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The text colour of a row; an invalid colour keeps the grid's own.
    using RowColour = std::function<QColor(int row)>;
    // Whether a row is drawn in bold.
    using RowBold = std::function<bool(int row)>;

    explicit DatasetGridDelegate(QObject* parent = nullptr);

    void setRowColour(RowColour colour) { rowColour_ = std::move(colour); }
    QColor rowColour(int row) const;
    void setRowBold(RowBold bold) { rowBold_ = std::move(bold); }
    // The editor of a field, by its name (not its title); nullptr removes it.
    void setCellEditor(const QString& field, std::shared_ptr<DatasetCellEditor> editor);
    DatasetCellEditor* cellEditor(const QModelIndex& index) const;

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void valueRefused(const QString& reason) const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    bool isToggle(QEvent* event, const QStyleOptionViewItem& option,
                  const QModelIndex& index) const;

    RowColour rowColour_;
    RowBold rowBold_;
    QHash<QString, std::shared_ptr<DatasetCellEditor>> editors_;
    // The cell of every open editor made by a cell editor.
    mutable QHash<QObject*, QPersistentModelIndex> openEditors_;
};
