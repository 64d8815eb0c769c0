/*
 * Collects the format and output file from the parsed options, judges whether they can be used,
 * and writes a finished report accordingly. Reading the options reports nothing itself: an unknown
 * format is only remembered, problem() puts it into words, and write() relies on problem() having
 * come back empty.
 */
#include "ReportFileRequest.h"

#include "CliContext.h"
#include "FileOptionsProblem.h"
#include "reporting/ExportFilter.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportExporter.h"

QList<QCommandLineOption> ReportFileRequest::options(const QString& verb) {
    return {{QStringLiteral("format"),
             verb + QStringLiteral("raporu bu biçimde yazar (%1)")
                        .arg(ExportFormats::names().join(QStringLiteral("|"))),
             QStringLiteral("BİÇİM")},
            {{QStringLiteral("o"), QStringLiteral("output")},
             verb + QStringLiteral("raporun yazılacağı dosya (-o)"),
             QStringLiteral("DOSYA")}};
}

ReportFileRequest ReportFileRequest::of(const VerbArguments& arguments) {
    ReportFileRequest request;
    for (const VerbArguments::Option& option : arguments.options()) {
        if (option.name == QLatin1String("format")) {
            request.formatGiven_ = true;
            // An unknown name leaves format_ empty while formatGiven_ is set, which is how
            // problem() can tell it from an option that was not typed.
            request.format_ = ExportFormats::byName(option.value);
        } else if (option.name == QLatin1String("o") || option.name == QLatin1String("output")) {
            request.fileGiven_ = true;
            request.file_ = option.value;
        }
    }
    return request;
}

QString ReportFileRequest::problem() const {
    return FileOptionsProblem::of({formatGiven_, format_.has_value(), fileGiven_, file_.isEmpty()},
                                  ExportFormats::names().join(QStringLiteral(", ")));
}

std::optional<QStringList> ReportFileRequest::write(CliContext& context,
                                                    const ReportDocument& report) const {
    // format_ is dereferenced without a check, so call this only when a known format was given.
    const ExportOutcome outcome =
        ReportExporter::write(report, *format_, ExportFilter::fileNameFor(file_, *format_));
    if (!outcome.ok) {
        context.err << outcome.error << Qt::endl;
        return std::nullopt;
    }
    return outcome.files;
}
