/*
 * Checks the period, tours, probe and chart options, audits the chosen tours over the period and
 * prints the summary. take() fills options_ through readOptions(), which refuses any combination
 * that runOn() could not work with; runOn() and print() then read the same options_. The audit
 * itself belongs to TourCompliance, and CompliancePrinter or ChartFileRequest gives the result its
 * form.
 */
#include "ComplianceCommand.h"

#include "CliDateTime.h"
#include "CompliancePrinter.h"
#include "JsonPrinter.h"
#include "OptionValues.h"
#include "reporting/ComplianceDates.h"
#include "reporting/ReportChoiceLists.h"
#include "reporting/TourCompliance.h"
#include "ui/charts/ComplianceChart.h"

#include <QJsonArray>

namespace {

using ComplianceOptions = ComplianceCommand::ComplianceOptions;

// Tour numbers start at 1.
std::optional<OptionProblem> tourList(const QString& value, std::vector<qint32>& tours) {
    // The same text serves both refusals: numberList() gets it as a template, and the loop below
    // fills %1 with the number that is out of range.
    const QString refusal = QStringLiteral("Geçersiz tur numarası: '%1'.");
    if (std::optional<OptionProblem> problem = OptionValues::numberList(value, tours, refusal))
        return problem;
    // A list can hold well-formed numbers that are still no tours: "3,0" is refused because of its
    // 0.
    for (const qint32 turNo : tours)
        if (turNo <= 0)
            return OptionProblem{refusal.arg(turNo)};
    return std::nullopt;
}

// One option with its value into `options`.
std::optional<OptionProblem> takeOption(const QString& option, const QString& value,
                                        ComplianceOptions& options) {
    // Chart options are let through here because readOptions() hands the whole argument set to
    // ChartFileRequest afterwards. Without this test they would fall to the last branch and be
    // read as dates.
    if (ChartFileRequest::isOption(option))
        return std::nullopt; // read by ChartFileRequest
    if (option == QLatin1String("tour"))
        return tourList(value, options.tours);
    if (option == QLatin1String("all-tours")) {
        options.allTours = true;
    } else if (option == QLatin1String("probe")) {
        return OptionValues::probe(value, options.probes.probeNo);
    } else {
        // This branch takes every name not handled above, and any name other than "from" sets the
        // last day. A new option therefore needs its own branch before this one.
        const std::optional<QDate> date = CliDateTime::day(value);
        if (!date)
            return OptionProblem{
                // The 1 is the exit code: a badly written date ends with 1, while a missing one is
                // refused below without a code of its own.
                QStringLiteral("Geçersiz tarih: '%1' (gg.aa.yyyy bekleniyor).").arg(value), 1};
        (option == QLatin1String("from") ? options.firstDay : options.lastDay) = date;
    }
    return std::nullopt;
}

std::optional<OptionProblem> readOptions(const VerbArguments& arguments,
                                         ComplianceOptions& options) {
    for (const VerbArguments::Option& option : arguments.options())
        if (std::optional<OptionProblem> problem = takeOption(option.name, option.value, options))
            return problem;
    // Past this check both dates are set, which the comparison below, runOn() and print() rely on
    // when they dereference them.
    if (!options.firstDay || !options.lastDay)
        return OptionProblem{QStringLiteral("--from ve --to gerekli (tarihler gg.aa.yyyy).")};
    options.chart = ChartFileRequest::of(arguments);
    if (const QString problem = options.chart.problem(); !problem.isEmpty())
        return OptionProblem{problem};
    // The two sides are equal in exactly the refused cases. With neither option both are true,
    // with both options both are false; with just one of them they differ and the check passes.
    if (options.tours.empty() == !options.allTours)
        return OptionProblem{
            QStringLiteral("Turlar için ya --tour N,N ya da --all-tours verilmelidir.")};
    // Only a reversed period is refused; the same day given twice passes and makes a period of one
    // day.
    if (*options.firstDay > *options.lastDay)
        return OptionProblem{QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."), 1};
    return std::nullopt;
}

// Every tour in number order.
std::vector<qint32> everyTour(TFrZData& data) {
    std::vector<qint32> tours;
    // The order is the one the choice list gives; nothing is sorted here. An item numbered 0 is no
    // tour and must not reach the audit.
    for (const ChoiceListItem& item : ReportChoiceLists::tours(data))
        if (item.number != 0)
            tours.push_back(item.number);
    return tours;
}

} // namespace

QString ComplianceCommand::summary() const {
    return QStringLiteral(
        "--from, --to gg.aa.yyyy: turların uyum özeti, her gün ayrı denetlenir "
        "(--tour N,N veya --all-tours, [--probe N]); --format ile grafiğini dosyaya yazar");
}

QString ComplianceCommand::synopsis() const {
    return QStringLiteral("[--json] compliance --from gg.aa.yyyy --to gg.aa.yyyy "
                          "(--tour N,N | --all-tours) [--probe N] [--format png|svg|pdf -o DOSYA]");
}

QList<QCommandLineOption> ComplianceCommand::options() const {
    return QList<QCommandLineOption>{
               {QStringLiteral("from"), QStringLiteral("dönemin ilk günü"),
                QStringLiteral("gg.aa.yyyy")},
               {QStringLiteral("to"), QStringLiteral("dönemin son günü"),
                QStringLiteral("gg.aa.yyyy")},
               {QStringLiteral("tour"),
                QStringLiteral("özeti çıkarılacak turların numaraları (virgülle "
                               "ayrılmış)"),
                QStringLiteral("N,N")},
               {QStringLiteral("all-tours"), QStringLiteral("bütün turlar")},
               {QStringLiteral("probe"), QStringLiteral("yalnız bu numaralı kalemin okumaları"),
                QStringLiteral("N")},
           } +
           ChartFileRequest::options();
}

// Stores the values in options_ for runOn(), which the base class calls only when this returns no
// exit code. The first problem found is the one reported.
std::optional<int> ComplianceCommand::take(CliContext& context, const VerbArguments& arguments) {
    if (const std::optional<OptionProblem> problem = readOptions(arguments, options_)) {
        context.err << problem->text << Qt::endl;
        return problem->exitCode;
    }
    return std::nullopt;
}

int ComplianceCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    const ComplianceOptions& options = options_;
    const std::vector<qint32> tours = options.allTours ? everyTour(data) : options.tours;
    // Only --all-tours can lead here, since readOptions() has already refused an empty list
    // without it.
    if (tours.empty()) {
        context.err << QStringLiteral("Tanımlı tur yok.") << Qt::endl;
        return 1;
    }
    TourCompliance compliance(data);
    const TourCompliance::Outcome outcome =
        compliance.run(tours, *options.firstDay, *options.lastDay, options.probes, prompt);
    // An unknown tour needs its own message, as the number comes from compliance and the operator
    // must learn which one it was.
    if (outcome == TourCompliance::Outcome::UnknownTour) {
        context.err << QStringLiteral("%1 numaralı tur bulunamadı.").arg(compliance.unknownTour())
                    << Qt::endl;
        return 1;
    }
    if (outcome != TourCompliance::Outcome::Done)
        return 1; // the prompt has said that no year table was found
    return print(context, compliance.summary());
}

int ComplianceCommand::print(CliContext& context, const ComplianceSummary& summary) const {
    const ComplianceOptions& options = options_;
    std::optional<QString> file;
    // The chart is written before anything is printed, so a failed write ends with 1 and no result
    // on the output. The assignment inside the condition keeps the file's name for the branches
    // below; without a chart request, file stays empty.
    if (options.chart.given() &&
        !(file =
              options.chart.write(context, ComplianceDates::of(summary),
                                  ComplianceChart::titleFor(*options.firstDay, *options.lastDay))))
        return 1;
    // With --json the full summary is printed even when a chart was written. Without it, the
    // file's name replaces the tables.
    if (context.json) {
        OrderedJsonObject object = CompliancePrinter::json(summary);
        // The value is an array although this verb writes at most one file.
        if (file)
            object.add(QStringLiteral("files"), QJsonArray{*file});
        JsonPrinter::print(context.out, object);
    } else if (file) {
        context.out << QStringLiteral("Yazılan dosya: ") << *file << '\n';
    } else {
        context.out << CompliancePrinter::text(summary);
    }
    return 0;
}
