#include "DatasetPatternNumberEditor.h"

#include "core/TurkishFormat.h"

DatasetPatternNumberEditor::DatasetPatternNumberEditor(qint64 minimum, qint64 maximum,
                                                       QString pattern)
    : DatasetNumberEditor(minimum, maximum), pattern_(std::move(pattern)) {}

QString DatasetPatternNumberEditor::text(const QVariant& value) const {
    // Not null: an empty cell rather than the grid's own text of nothing.
    if (value.isNull() || !value.isValid())
        return QStringLiteral("");
    return TurkishFormat::number(pattern_, value.toDouble());
}
