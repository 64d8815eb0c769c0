/*
 * Turns the command line of a tour audit into a tour number, two days, guard filters and a report
 * kind, then runs the audit and prints its result. `take` reads the options through `readOptions`
 * and `takeOption` and leaves them in `options_`; `runOn` works from there. It dereferences the
 * tour number and both days without testing them, so it relies on a `take` that found no problem.
 * Inside `runOn` each step feeds the next: the opened tour, its period, the reads of that period,
 * the audit and the JSON.
 */
#include "AuditCommand.h"

#include "AuditResultJson.h"
#include "CliDateTime.h"
#include "JsonPrinter.h"
#include "OptionValues.h"
#include "reporting/TDMRpTur1.h"

namespace {

using AuditOptions = AuditCommand::AuditOptions;

std::optional<AuditReport> report(const QString& text) {
    // The match is exact and case-sensitive, so "Errors" gives nothing, which `takeOption` turns
    // into a problem.
    if (text == QLatin1String("audited"))
        return AuditReport::Audited;
    if (text == QLatin1String("errors"))
        return AuditReport::Errors;
    if (text == QLatin1String("unchecked"))
        return AuditReport::Unchecked;
    return std::nullopt;
}

// One option with its value into `options`.
std::optional<OptionProblem> takeOption(const QString& option, const QString& value,
                                        AuditOptions& options) {
    if (option == QLatin1String("--tour")) {
        options.turNo = OptionValues::number(value);
        if (!options.turNo)
            return OptionProblem{QStringLiteral("Geçersiz tur numarası: '%1'.").arg(value)};
    } else if (option == QLatin1String("--from") || option == QLatin1String("--to")) {
        // Both days go through the same parse, and only the option's name then decides which field
        // gets the date.
        const std::optional<QDate> date = CliDateTime::day(value);
        // A badly written date carries exit code 1 explicitly, while the problems built from a
        // text alone take the default code of `OptionProblem`.
        if (!date)
            return OptionProblem{
                QStringLiteral("Geçersiz tarih: '%1' (gg.aa.yyyy bekleniyor).").arg(value), 1};
        (option == QLatin1String("--from") ? options.firstDay : options.lastDay) = date;
    } else if (option == QLatin1String("--probe")) {
        return OptionValues::probe(value, options.guards.probeNo);
    } else if (option == QLatin1String("--guards")) {
        return OptionValues::numberList(value, options.guards.selectedGuards,
                                        QStringLiteral("Geçersiz sicil numarası: '%1'."));
    } else {
        // Whatever name is left here is read as `--variant`, so an option added to `options()`
        // needs its own branch above this one.
        const std::optional<AuditReport> kind = report(value);
        if (!kind)
            return OptionProblem{
                QStringLiteral("Geçersiz rapor türü: '%1' (audited, errors veya unchecked).")
                    .arg(value)};
        options.report = *kind;
    }
    return std::nullopt;
}

std::optional<OptionProblem> readOptions(const VerbArguments& arguments, AuditOptions& options) {
    // The names arrive without dashes, which are put back for the comparisons in `takeOption`. The
    // first problem ends the reading; a repeated `--tour`, `--from`, `--to` or `--variant`
    // overwrites the earlier value.
    for (const VerbArguments::Option& option : arguments.options())
        if (std::optional<OptionProblem> problem =
                takeOption(QStringLiteral("--") + option.name, option.value, options))
            return problem;
    // Tested after the whole line is read, so the options may come in any order. It must also
    // stand before the comparison below, which dereferences both days.
    if (!options.turNo || !options.firstDay || !options.lastDay)
        return OptionProblem{
            QStringLiteral("--tour, --from ve --to gerekli (tarihler gg.aa.yyyy).")};
    // Equal days pass and audit a single day; 02.03.2024 to 01.03.2024 is refused with exit code
    // 1.
    if (*options.firstDay > *options.lastDay)
        return OptionProblem{QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."), 1};
    return std::nullopt;
}

void runAudit(TDMRpTur1& module, AuditReport report, const TourAuditPeriod& period) {
    // The unchecked points have an audit of their own, while the other two reports share
    // `TurDenetle` and differ in the variant passed to it.
    if (report == AuditReport::Unchecked)
        module.KontrolsuzDenetle(period);
    else
        module.TurDenetle(report == AuditReport::Errors ? TourAuditVariant::Errors
                                                        : TourAuditVariant::Audited,
                          period);
}

} // namespace

QString AuditCommand::summary() const {
    return QStringLiteral("--tour N --from, --to gg.aa.yyyy: tur denetimini yapar, sonucu her "
                          "zaman JSON olarak yazar ([--probe N] [--guards S,S] "
                          "[--variant audited|errors|unchecked])");
}

QString AuditCommand::synopsis() const {
    return QStringLiteral("audit --tour N --from gg.aa.yyyy --to gg.aa.yyyy [--probe N] "
                          "[--guards S,S] [--variant audited|errors|unchecked]");
}

QList<QCommandLineOption> AuditCommand::options() const {
    return {
        {QStringLiteral("tour"), QStringLiteral("denetlenecek turun numarası"),
         QStringLiteral("N")},
        {QStringLiteral("from"), QStringLiteral("dönemin ilk günü"), QStringLiteral("gg.aa.yyyy")},
        {QStringLiteral("to"), QStringLiteral("dönemin son günü"), QStringLiteral("gg.aa.yyyy")},
        {QStringLiteral("probe"), QStringLiteral("yalnız bu numaralı kalemin okumaları"),
         QStringLiteral("N")},
        {QStringLiteral("guards"),
         QStringLiteral("yalnız bu sicil numaralı bekçilerin devriyeleri (virgülle ayrılmış)"),
         QStringLiteral("S,S")},
        {QStringLiteral("variant"),
         QStringLiteral("rapor: audited bütün devriyeler (varsayılan), errors yalnız hatalı "
                        "devriyeler, unchecked kontrol edilmeyen noktalar"),
         QStringLiteral("audited|errors|unchecked")},
    };
}

std::optional<int> AuditCommand::take(CliContext& context, const VerbArguments& arguments) {
    // The problem brings its own exit code, so a wrong date and a missing option can end the
    // command differently.
    if (const std::optional<OptionProblem> problem = readOptions(arguments, options_)) {
        context.err << problem->text << Qt::endl;
        return problem->exitCode;
    }
    return std::nullopt;
}

int AuditCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    const AuditOptions& options = options_;
    TDMRpTur1 module(data);
    // The tour is opened first because the period is asked of the module afterwards; an unknown
    // number ends here, before reads are opened.
    if (!module.openTour(*options.turNo)) {
        context.err << QStringLiteral("%1 numaralı tur bulunamadı.").arg(*options.turNo)
                    << Qt::endl;
        return 1;
    }
    const TourAuditPeriod period = module.period(*options.firstDay, *options.lastDay);
    if (!module.openReads(period, options.guards, prompt))
        return 1; // the prompt has said that no year table was found
    runAudit(module, options.report, period);
    JsonPrinter::print(context.out, AuditResultJson::of(period, module.audit(), options.report));
    // Errors found by the audit do not change the exit code: a script has to look at "hataVar" or
    // the counters in the JSON.
    return 0;
}
