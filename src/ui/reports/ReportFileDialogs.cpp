/*
 * Sets up the save and open dialogs, has them run by the caller's DialogRunner and reads the
 * choice back from the dialog. Each dialog lives only for its call, so the runner must have
 * finished with it when it returns. A refusal and an empty selection give the same empty result.
 */
#include "ReportFileDialogs.h"

#include "reporting/ExportFilter.h"

#include <QFileDialog>

void ReportFileDialogs::setUpSaveDialog(QFileDialog& dialog, const QStringList& filters,
                                        const QString& name) {
    dialog.setWindowTitle(QStringLiteral("Kaydet"));
    dialog.setObjectName(QStringLiteral("Save"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectFile(name);
}

QString ReportFileDialogs::firstSelected(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

QString ReportFileDialogs::openFilter() {
    return QStringLiteral("Marvesa Rapor 1.0 ( *.MRP )");
}

std::optional<ReportFileDialogs::SaveTarget>
ReportFileDialogs::chooseSaveTarget(QWidget* parent, const ReportDocument& report,
                                    const DialogRunner& runDialog) {
    // The same filter object fills the list and later resolves the chosen entry, so list entries
    // and formats stay matched.
    const ExportFilter filter(report.tag());
    QFileDialog dialog(parent);
    setUpSaveDialog(dialog, filter.dialogFilters(), ExportFilter::proposedName(report.title()));
    if (!runDialog(dialog))
        return std::nullopt;
    const QString chosen = firstSelected(dialog);
    if (chosen.isEmpty())
        return std::nullopt;
    // The format follows the selected list entry, not the typed extension, and then decides the
    // extension of the returned path.
    const ExportFormat format = filter.formatAt(filter.entryOf(dialog.selectedNameFilter()));
    return SaveTarget{ExportFilter::fileNameFor(chosen, format), format};
}

QString ReportFileDialogs::chooseReportFile(QWidget* parent, const DialogRunner& runDialog) {
    QFileDialog dialog(parent, QStringLiteral("Aç"));
    dialog.setObjectName(QStringLiteral("Open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({openFilter(), QStringLiteral("Tüm Dosyalar ( * )")});
    // Added to a name typed without an extension.
    dialog.setDefaultSuffix(QStringLiteral("mrp"));
    if (!runDialog(dialog))
        return {};
    return firstSelected(dialog);
}
