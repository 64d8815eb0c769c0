#pragma once

#include "DialogRunner.h"
#include "reporting/ExportFormat.h"
#include "reporting/ReportDocument.h"

#include <optional>

class QFileDialog;
class QWidget;

// The file dialogs of "Kaydet" and "Aç".
class ReportFileDialogs {
public:
    // Where and how "Kaydet" writes: the chosen name with the format's
    // extension in place of the typed one.
    struct SaveTarget {
        QString path;
        ExportFormat format = ExportFormat::ReportFile;
    };

    // The open dialog's only list entry.
    static QString openFilter();

    // The save dialog lists the report file and the formats of the report's
    // tag, proposes the report's title as the name and asks before overwriting
    // the typed name. Nothing when the operator cancels.
    static std::optional<SaveTarget> chooseSaveTarget(QWidget* parent, const ReportDocument& report,
                                                      const DialogRunner& runDialog);
    // A save dialog of the program's own (the same on every desktop) listing
    // `filters`, proposing `name` and asking before overwriting it.
    static void setUpSaveDialog(QFileDialog& dialog, const QStringList& filters,
                                const QString& name);
    // The first chosen file; empty when there is none.
    static QString firstSelected(const QFileDialog& dialog);

    // A saved report to open; empty when the operator cancels.
    static QString chooseReportFile(QWidget* parent, const DialogRunner& runDialog);
};
