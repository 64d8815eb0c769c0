#pragma once

#include "VerbArguments.h"
#include "reporting/ExportFormat.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct CliContext;
class ReportDocument;

// The report file a verb is asked for with "--format NAME -o FILE": the format
// by its command-line name and the name chosen, whose extension is put right as
// "Kaydet" puts it. The last of each option decides.
class ReportFileRequest {
public:
    // The two options; `verb` starts their descriptions ("tom-list: ") when only
    // one action of a verb takes them.
    static QList<QCommandLineOption> options(const QString& verb = QString());
    static ReportFileRequest of(const VerbArguments& arguments);

    // Whether either option was given.
    bool given() const { return formatGiven_ || fileGiven_; }
    // Why the options cannot be used; empty when they can or are absent.
    QString problem() const;

    // Writes `report` in the requested format: the files written, or nothing
    // after saying why on stderr. The writers leave no half-written file.
    std::optional<QStringList> write(CliContext& context, const ReportDocument& report) const;

private:
    bool formatGiven_ = false;
    bool fileGiven_ = false;
    std::optional<ExportFormat> format_;
    QString file_;
};
