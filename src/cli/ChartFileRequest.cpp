/*
 * Collects the chart options of a command line, judges them and writes the chart. `of` only
 * records what was given, `problem` says whether that can be used, and `write` relies on that
 * answer: it dereferences the format, so call it only when `given()` is true and `problem()` is
 * empty.
 */
#include "ChartFileRequest.h"

#include "CliContext.h"
#include "FileOptionsProblem.h"

namespace {

const QString formatNames = QStringLiteral("png|svg|pdf");

} // namespace

QList<QCommandLineOption> ChartFileRequest::options() {
    return {{QStringLiteral("format"),
             QStringLiteral("uyum grafiğini bu biçimde yazar (%1)").arg(formatNames),
             QStringLiteral("BİÇİM")},
            {{QStringLiteral("o"), QStringLiteral("output")},
             QStringLiteral("grafiğin yazılacağı dosya (-o)"),
             QStringLiteral("DOSYA")}};
}

bool ChartFileRequest::isOption(const QString& name) {
    return name == QLatin1String("format") || name == QLatin1String("o") ||
           name == QLatin1String("output");
}

ChartFileRequest ChartFileRequest::of(const VerbArguments& arguments) {
    ChartFileRequest request;
    for (const VerbArguments::Option& option : arguments.options()) {
        if (option.name == QLatin1String("format")) {
            request.formatGiven_ = true;
            // A name that is no known format leaves `format_` empty while `formatGiven_` is set,
            // which lets `problem()` tell a wrong format from an absent one.
            request.format_ = ComplianceChartFile::formatNamed(option.value);
        } else if (isOption(option.name)) {
            request.fileGiven_ = true;
            request.file_ = option.value;
        }
    }
    return request;
}

QString ChartFileRequest::problem() const {
    return FileOptionsProblem::of({formatGiven_, format_.has_value(), fileGiven_, file_.isEmpty()},
                                  QStringLiteral("png, svg, pdf"));
}

std::optional<QString> ChartFileRequest::write(CliContext& context,
                                               const std::vector<ComplianceDate>& dates,
                                               const QString& title) const {
    // The path returned at the end is this completed name, which may differ from the one typed.
    const QString path = ComplianceChartFile::fileNameFor(file_, *format_);
    const ExportOutcome outcome = ComplianceChartFile::write(dates, title, *format_, path);
    if (!outcome.ok) {
        context.err << outcome.error << Qt::endl;
        return std::nullopt;
    }
    return path;
}
