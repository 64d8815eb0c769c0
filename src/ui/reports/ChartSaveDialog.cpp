/*
 * Asks where to save a chart and in which format. Entries ties each format to its filter text;
 * filters offers the texts and formatOf turns the selected one back into a format.
 */
#include "ChartSaveDialog.h"

#include "ReportFileDialogs.h"

#include <QFileDialog>

namespace {

struct Entry {
    ChartFileFormat format;
    const char* text;
};

const Entry Entries[] = {
    {ChartFileFormat::Png, "PNG Resmi ( *.png )"},
    {ChartFileFormat::Svg, "SVG Çizimi ( *.svg )"},
    {ChartFileFormat::Pdf, "PDF Belgesi ( *.pdf )"},
};

ChartFileFormat formatOf(const QString& filter) {
    for (const Entry& entry : Entries)
        if (filter == QString::fromUtf8(entry.text))
            return entry.format;
    // A filter text that matches no entry falls back to the first one, PNG.
    return Entries[0].format;
}

} // namespace

QStringList ChartSaveDialog::filters() {
    QStringList texts;
    for (const Entry& entry : Entries)
        texts << QString::fromUtf8(entry.text);
    return texts;
}

std::optional<ChartSaveDialog::Target> ChartSaveDialog::choose(QWidget* parent, const QString& name,
                                                               const DialogRunner& runDialog) {
    QFileDialog dialog(parent);
    ReportFileDialogs::setUpSaveDialog(dialog, filters(), name);
    if (!runDialog(dialog))
        return std::nullopt;
    const QString chosen = ReportFileDialogs::firstSelected(dialog);
    if (chosen.isEmpty())
        return std::nullopt;
    // The format follows the selected filter, not an ending the operator typed; fileNameFor then
    // gets both.
    const ChartFileFormat format = formatOf(dialog.selectedNameFilter());
    return Target{ComplianceChartFile::fileNameFor(chosen, format), format};
}
