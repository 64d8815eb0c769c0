#pragma once

#include "DatasetNumberEditor.h"

#include <QString>

// A whole number edited like any DatasetNumberEditor and shown, when not being
// edited, after a digit pattern of TurkishFormat::number ("###,###,###" shows
// 15200 as "15.200"). Also gives a read-only calculated field its look.
class DatasetPatternNumberEditor : public DatasetNumberEditor {
public:
    DatasetPatternNumberEditor(qint64 minimum, qint64 maximum, QString pattern);

    QString text(const QVariant& value) const override;

private:
    QString pattern_;
};
