#pragma once

#include "DialogRunner.h"
#include "ui/charts/ComplianceChartFile.h"

#include <QString>

#include <optional>

class QWidget;

// The save dialog of a chart: a PNG picture, an SVG drawing or a PDF page.
class ChartSaveDialog {
public:
    struct Target {
        QString path;
        ChartFileFormat format = ChartFileFormat::Png;
    };

    // The dialog's list entries, in the order of the formats.
    static QStringList filters();

    // Proposes `name` and asks before overwriting; the chosen
    // name gets the chosen entry's extension in place of a typed one. Nothing
    // when the operator cancels.
    static std::optional<Target> choose(QWidget* parent, const QString& name,
                                        const DialogRunner& runDialog);
};
