/*
 * Reads the options of a report into checked values, or says on stderr why they cannot be used.
 * The options are first gathered by name; a chain of readers then fills one ReportOptions and
 * stops at the first that refuses, so one reason is printed per run. The kind is read first
 * because the period, the tour and the selection are judged by it. The file request is checked
 * last.
 */
#include "ReportOptions.h"

#include "CliContext.h"
#include "CliDateTime.h"
#include "IntegerArgument.h"
#include "ReportKindNames.h"
#include "reporting/ReportPreparation.h"

#include <QHash>

namespace {

// The values as typed, the last of each option.
using TypedValues = QHash<QString, QString>;

// Inserting under a name already present replaces its value: after "--probe 3 --probe 5" the probe
// is 5.
TypedValues typedValues(const VerbArguments& arguments) {
    TypedValues values;
    for (const VerbArguments::Option& option : arguments.options())
        values.insert(option.name, option.value);
    return values;
}

// Returns false in each case, so a reader can print its reason and fail in one statement.
bool refuse(CliContext& context, const QString& reason) {
    context.err << reason << Qt::endl;
    return false;
}

// A date as `query` takes it; a tour report audits whole days and takes the date alone.
bool readDate(CliContext& context, const QString& text, bool daysOnly, QDateTime& date) {
    // The same parser serves both kinds of report, so a time of day gets through here and has to
    // be refused for tour reports further down.
    const std::optional<QDateTime> parsed = CliDateTime::parse(text);
    const QString shape = daysOnly ? QStringLiteral("gg.aa.yyyy") : CliDateTime::shapes();
    if (!parsed)
        return refuse(context,
                      QStringLiteral("Geçersiz tarih: '%1' (%2 bekleniyor).").arg(text, shape));
    // The blank stands between the date and the time. The test comes after the parse, so a text
    // that is no date at all gets the message about an invalid date instead.
    if (daysOnly && text.contains(u' ')) // the shape with a time of day
        return refuse(context,
                      QStringLiteral("Tur raporları yalnız gün alır, saat verilmez: '%1' (%2 "
                                     "bekleniyor).")
                          .arg(text, shape));
    date = *parsed;
    return true;
}

// Needs options.kind, which decides whether a time of day is accepted.
bool readPeriod(CliContext& context, const TypedValues& values, ReportOptions& options) {
    const bool daysOnly = ReportPreparation::isTourReport(options.kind);
    if (!readDate(context, values.value(QStringLiteral("from")), daysOnly, options.from) ||
        !readDate(context, values.value(QStringLiteral("to")), daysOnly, options.to))
        return false;
    // Equal ends pass, so one day may be given as both the start and the end.
    if (options.from > options.to)
        return refuse(context, QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
    return true;
}

// A whole number of `option` from `minimum` on; `refusal` says what a smaller
// one is not.
bool readNumber(CliContext& context, const QString& option, const QString& text, int minimum,
                const QString& refusal, int& number) {
    // readInt gets the option with its dashes, as the operator typed it. When it yields nothing
    // this function adds no message of its own.
    const std::optional<int> value =
        IntegerArgument::readInt(context, QStringLiteral("--") + option, text);
    if (!value)
        return false;
    if (*value < minimum)
        return refuse(context, refusal.arg(text));
    number = *value;
    return true;
}

bool readProbe(CliContext& context, const TypedValues& values, ReportOptions& options) {
    // A missing --probe reads as "0", which stands for every probe and is the smallest number
    // accepted; -1 is refused.
    return readNumber(context, QStringLiteral("probe"),
                      values.value(QStringLiteral("probe"), QStringLiteral("0")), 0,
                      QStringLiteral("Geçersiz kalem numarası: '%1'."), options.probe);
}

// The tour is required for a tour report and refused for the others, where options.tour keeps its
// 0.
bool readTour(CliContext& context, const TypedValues& values, ReportOptions& options) {
    const bool given = values.contains(QStringLiteral("tour"));
    // Without --tour this is true at once; with it, refuse() prints the reason and supplies the
    // false.
    if (!ReportPreparation::isTourReport(options.kind))
        return !given ||
               refuse(context, QStringLiteral("--tour yalnız tur raporlarıyla "
                                              "(audited, errors, unchecked) kullanılır."));
    if (!given)
        return refuse(context, QStringLiteral("Tur raporları için --tour gerekli."));
    // The minimum is 1 because 0 is the value that means no tour.
    return readNumber(context, QStringLiteral("tour"), values.value(QStringLiteral("tour")), 1,
                      QStringLiteral("Geçersiz tur numarası: '%1'."), options.tour);
}

// The option that selects subjects of `kind` by number: --points for the
// checkpoint report, --guards for the reports of guards and tours.
QString listOption(ReportKind kind) {
    return kind == ReportKind::Checkpoint ? QStringLiteral("points") : QStringLiteral("guards");
}

bool readNumbers(CliContext& context, const QString& option, const QString& text,
                 QList<int>& numbers) {
    // "3, 5,3" gives 3, 5, 3: blanks around a number are trimmed, and order and repeats are kept.
    // An empty text still splits into one empty part, so it goes through readInt rather than
    // passing as an empty list.
    for (const QString& part : text.split(u',')) {
        const std::optional<int> number =
            IntegerArgument::readInt(context, QStringLiteral("--") + option, part.trimmed());
        if (!number)
            return false;
        numbers.append(*number);
    }
    return true;
}

// At most one of the three options may be given, and which one is allowed depends on the kind. The
// tests run from general to particular, so the operator hears the broadest reason first: an event
// report with both --guards and --points is told that it takes no selection, not that the two
// exclude each other.
bool readSelection(CliContext& context, const TypedValues& values, ReportOptions& options) {
    QStringList given;
    for (const char* name : {"guards", "points", "selected"})
        if (values.contains(QLatin1String(name)))
            given << QLatin1String(name);
    // The selection stays at Every, its default.
    if (given.isEmpty())
        return true;
    if (options.kind == ReportKind::Event)
        return refuse(context, QStringLiteral("Olay raporu seçim almaz: --guards, --points ve "
                                              "--selected kullanılamaz."));
    if (given.size() > 1)
        return refuse(context,
                      QStringLiteral("--guards, --points ve --selected birlikte kullanılamaz."));
    // This comes before the test against listOption(), because --selected suits each kind that
    // takes a selection and its value is not read.
    if (given.first() == QLatin1String("selected")) {
        options.selection = ReportSelection::Stored;
        return true;
    }
    if (given.first() != listOption(options.kind))
        return refuse(
            context, options.kind == ReportKind::Checkpoint
                         ? QStringLiteral("Kontrol noktası raporu --points ile seçer, --guards "
                                          "ile değil.")
                         : QStringLiteral("--points yalnız kontrol noktası raporuyla "
                                          "(checkpoint) kullanılır; bu rapor --guards ile seçer."));
    // Set before the numbers are read; if one of them fails, read() returns nothing and the
    // half-filled options are dropped with it.
    options.selection = ReportSelection::Listed;
    return readNumbers(context, given.first(), values.value(given.first()), options.listed);
}

bool readKind(CliContext& context, const TypedValues& values, ReportOptions& options) {
    // Tests whether the options were given, not whether their values are usable; the kind is
    // judged below and the dates in readPeriod().
    if (!values.contains(QStringLiteral("kind")) || !values.contains(QStringLiteral("from")) ||
        !values.contains(QStringLiteral("to")))
        return refuse(context, QStringLiteral("--kind, --from ve --to gerekli."));
    const QString name = values.value(QStringLiteral("kind"));
    const std::optional<ReportKind> kind = ReportKindNames::byName(name);
    if (!kind)
        return refuse(context, QStringLiteral("Geçersiz rapor türü: '%1' (%2).")
                                   .arg(name, ReportKindNames::choices()));
    options.kind = *kind;
    return true;
}

} // namespace

std::optional<ReportOptions> ReportOptions::read(CliContext& context,
                                                 const VerbArguments& arguments) {
    const TypedValues values = typedValues(arguments);
    ReportOptions options;
    // The order matters: readKind() must come first, and || keeps the later readers from running
    // once one has printed a refusal.
    if (!readKind(context, values, options) || !readPeriod(context, values, options) ||
        !readProbe(context, values, options) || !readTour(context, values, options) ||
        !readSelection(context, values, options))
        return std::nullopt;
    options.file = ReportFileRequest::of(arguments);
    // An empty problem means that the file request can be used.
    if (const QString problem = options.file.problem(); !problem.isEmpty()) {
        refuse(context, problem);
        return std::nullopt;
    }
    return options;
}
