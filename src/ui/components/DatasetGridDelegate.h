#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

// How a DatasetGrid draws its cells: date-times in the program's own text
// (never the machine's locale), and optionally a text colour per row for rows
// that are not selected (a selected row keeps the selection colours) and rows in
// bold (selected or not).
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

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    RowColour rowColour_;
    RowBold rowBold_;
};
