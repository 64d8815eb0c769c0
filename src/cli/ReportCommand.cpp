/*
 * Prepares one report from command-line options and prints or saves it. The options are read into
 * options_ first; on the database they become a ReportChoices, with the probe and tour numbers
 * looked up and any stored picks loaded. The preparation turns these choices into a document,
 * which is what goes to a file, and a listing, which is what gets printed. Once on the database, a
 * step that fails ends the run with 1, and results go to stdout last.
 */
#include "ReportCommand.h"

#include "CliDateTime.h"
#include "JsonPrinter.h"
#include "ReportKindNames.h"
#include "ReportListingPrinter.h"
#include "definitions/DefinitionSelection.h"
#include "reporting/ReportChoiceLists.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportPreparation.h"

#include <QJsonArray>

namespace {

// Only the checkpoint report is narrowed by control points; the other kinds get the guard wording,
// which fits the tour reports too, as they are narrowed by guard.
QString missingPicks(ReportKind kind) {
    return kind == ReportKind::Checkpoint
               ? QStringLiteral("Seçilenler raporlanamaz: seçilmiş kontrol noktası yok.")
               : QStringLiteral("Seçilenler raporlanamaz: seçilmiş güvenlik görevlisi yok.");
}

// The picks stored in SEC for the report's kind; nothing after saying there are none.
std::optional<QList<int>> storedPicks(CliContext& context, TFrZData& data, ReportKind kind) {
    DefinitionSelection selection(data);
    // The event report takes no selection: the options refuse it before this.
    selection.setKind(ReportPreparation::selectionTip(kind).value_or(1));
    QList<int> picks;
    for (const qint64 number : selection.pickedNumbers())
        picks.append(int(number));
    // An empty selection is refused here, so a caller that receives a list has at least one number
    // in it.
    if (picks.isEmpty()) {
        context.err << missingPicks(kind) << Qt::endl;
        return std::nullopt;
    }
    return picks;
}

// The entry of `number` in a list of the report window; nothing after saying
// `missing` of it.
std::optional<ChoiceListItem> listed(CliContext& context, const std::vector<ChoiceListItem>& items,
                                     int number, const QString& missing) {
    // The message in `missing` needs a %1, which receives the number that was not found.
    std::optional<ChoiceListItem> item = ReportChoiceLists::find(items, number);
    if (!item)
        context.err << missing.arg(number) << Qt::endl;
    return item;
}

void printFiles(CliContext& context, const QStringList& files) {
    for (const QString& file : files)
        context.out << QStringLiteral("Yazılan dosya: ") << file << '\n';
}

} // namespace

QString ReportCommand::summary() const {
    return QStringLiteral("--kind TÜR --from, --to TARİH: rapor penceresinin altı raporundan "
                          "birini hazırlar, satırlarını yazar veya --format ile dosyaya kaydeder");
}

QString ReportCommand::synopsis() const {
    return QStringLiteral("[--json] report --kind %1 --from TARİH --to TARİH [--probe N] "
                          "[--tour N] [--guards S,S | --points S,S | --selected] "
                          "[--format BİÇİM -o DOSYA]")
        .arg(ReportKindNames::choices());
}

QList<QCommandLineOption> ReportCommand::options() const {
    const QString shapes = CliDateTime::shapes();
    // The type is spelled out because a bare braced list cannot be an operand of +. The kinds in
    // the first description are written by hand and do not follow ReportKindNames, so a new kind
    // has to be added there too.
    return QList<QCommandLineOption>{
               {QStringLiteral("kind"),
                QStringLiteral("rapor: guard güvenlik görevlisi, checkpoint kontrol noktası, "
                               "event olay, audited tur denetimli, errors tur hataları, unchecked "
                               "kontrol edilmeyen noktalar"),
                QStringLiteral("TÜR")},
               {QStringLiteral("from"),
                QStringLiteral("dönemin başı (%1; tur raporlarında yalnız gün)").arg(shapes),
                QStringLiteral("TARİH")},
               {QStringLiteral("to"),
                QStringLiteral("dönemin sonu (%1; tur raporlarında yalnız gün)").arg(shapes),
                QStringLiteral("TARİH")},
               {QStringLiteral("probe"),
                QStringLiteral("yalnız bu numaralı Vardelon'un kayıtları (0: hepsi)"),
                QStringLiteral("N")},
               {QStringLiteral("tour"), QStringLiteral("tur raporlarının turu (gerekli)"),
                QStringLiteral("N")},
               {QStringLiteral("guards"),
                QStringLiteral("yalnız bu sicil numaralı güvenlik görevlileri (güvenlik görevlisi "
                               "ve tur raporları; virgülle ayrılmış)"),
                QStringLiteral("S,S")},
               {QStringLiteral("points"),
                QStringLiteral("yalnız bu numaralı kontrol noktaları (kontrol noktası raporu; "
                               "virgülle ayrılmış)"),
                QStringLiteral("S,S")},
               {QStringLiteral("selected"),
                QStringLiteral("yalnız seçim penceresinde seçilenler (Seçilenler Raporlansın)")},
           } +
           ReportFileRequest::options();
}

// A failed read leaves options_ as it was and ends with the usage exit code; returning nothing
// lets the command go on.
std::optional<int> ReportCommand::take(CliContext& context, const VerbArguments& arguments) {
    std::optional<ReportOptions> options = ReportOptions::read(context, arguments);
    if (!options)
        return UsageExitCode;
    options_ = std::move(*options);
    return std::nullopt;
}

// Returns nothing as soon as one lookup fails; the helper has then written the reason. Numbers
// listed on the command line are copied as they are, stored picks are read from the database, and
// with neither `selected` keeps its default. The stored case assigns and tests in one condition,
// so missing picks end the method instead of passing for a report without a selection.
std::optional<ReportChoices> ReportCommand::choicesOn(CliContext& context, TFrZData& data) const {
    ReportChoices choices;
    choices.kind = options_.kind;
    choices.start = options_.from;
    choices.end = options_.to;
    // The lookup runs for --probe 0 as well, which therefore needs an entry numbered 0 in the
    // list.
    const std::optional<ChoiceListItem> probe =
        listed(context, ReportChoiceLists::probes(data), options_.probe,
               QStringLiteral("%1 numaralı Vardelon tanımlı değil."));
    if (!probe)
        return std::nullopt;
    choices.probe = probe->number;
    choices.probeText = probe->text;
    // Other kinds skip this lookup and leave tour and tourText at their defaults.
    if (ReportPreparation::isTourReport(options_.kind)) {
        const std::optional<ChoiceListItem> tour =
            listed(context, ReportChoiceLists::tours(data), options_.tour,
                   QStringLiteral("%1 numaralı tur bulunamadı."));
        if (!tour)
            return std::nullopt;
        choices.tour = tour->number;
        choices.tourText = tour->text;
    }
    if (options_.selection == ReportSelection::Listed)
        choices.selected = options_.listed;
    else if (options_.selection == ReportSelection::Stored &&
             !(choices.selected = storedPicks(context, data, options_.kind)))
        return std::nullopt;
    return choices;
}

int ReportCommand::runOn(CliContext& context, TFrZData& data, OperatorPrompt& prompt) {
    std::optional<ReportChoices> choices = choicesOn(context, data);
    if (!choices)
        return 1;
    // A file alone needs the pages only; the rows are printed otherwise.
    choices->listRows = context.json || !options_.file.given();
    const std::optional<ReportResult> report = ReportPreparation::prepare(data, *choices, prompt);
    if (!report)
        return 1; // the prompt has said that no year table was found
    // The file is written before the result is printed, so a failed write puts no result on stdout
    // and the JSON object can carry the file names.
    QStringList files;
    if (options_.file.given()) {
        const std::optional<QStringList> written = options_.file.write(context, *report->document);
        if (!written)
            return 1;
        files = *written;
    }
    // Three outcomes: --json prints the listing, plus the file names when a file was asked for; a
    // file without --json prints the names only; with neither, the listing is printed as text.
    if (context.json) {
        OrderedJsonObject object = ReportListingPrinter::json(report->listing);
        if (options_.file.given())
            object.add(QStringLiteral("files"), QJsonArray::fromStringList(files));
        JsonPrinter::print(context.out, object);
    } else if (options_.file.given()) {
        printFiles(context, files);
    } else {
        context.out << ReportListingPrinter::text(report->listing);
    }
    return 0;
}
