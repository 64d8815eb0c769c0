/*
 * Turns the choices for a report into finished pages and a listing made from the same rows.
 * prepare() builds the query, works out the rows, gives them to the layout of the chosen kind, has
 * the pages prepared and wraps them in a document; the listing is then taken from that same
 * layout. An empty query or a preparation without a result ends in nothing. The switches in
 * rowsOf() and layoutFor() must agree, since cells and columns are matched by position alone.
 */
#include "ReadReportPreparation.h"

#include "GuardWalk.h"
#include "ReportDocument.h"
#include "ReportPreparer.h"
#include "TRpGuv.h"
#include "TRpNok.h"
#include "TRpOl.h"
#include "core/AppConfig.h"
#include "core/DayCount.h"
#include "core/TurkishFormat.h"
#include "storage/RecordQuery.h"
#include "storage/TFrZData.h"

#include <cmath>

namespace {

// Must match the text between the yearly selects exactly; otherwise split() finds a single piece
// and only the last year gets the condition.
const QString YearSeparator = QStringLiteral("\nunion\n");

QString typeCondition(ReportKind kind) {
    switch (kind) {
    case ReportKind::Checkpoint:
        return QStringLiteral(" AND TA.TIP = 2");
    case ReportKind::Event:
        // The brackets are needed: AND binds tighter than OR, so without them a read with TIP 2
        // would pass whatever the other conditions say.
        return QStringLiteral(" AND (TA.TIP = 3 OR TA.TIP = 2)");
    default:
        return {};
    }
}

QString headerTime(const QDateTime& dateTime) {
    // mm is the month in this pattern, so the minutes are written nn.
    return TurkishFormat::format(QStringLiteral("dd/mm/yyyy hh:nn"), dateTime);
}

ReadReportHeader headerOf(const ReportChoices& choices) {
    return {headerTime(choices.start), headerTime(choices.end), choices.probeText, AppConfig.Firma,
            AppConfig.Kullanici};
}

} // namespace

ReadReportPreparation::ReadReportPreparation(TFrZData& data, OperatorPrompt& prompt)
    : data_(data), prompt_(prompt) {}

QString ReadReportPreparation::withTypeCondition(const QString& recordQuery, ReportKind kind) {
    const QString condition = typeCondition(kind);
    if (condition.isEmpty() || recordQuery.isEmpty())
        return recordQuery;
    // Each year's select ends its WHERE with a line break: the condition joins
    // every one of them, so no year lets other read types through.
    QStringList selects = recordQuery.split(YearSeparator);
    // The condition starts with a space, which keeps it apart from the select's last word where
    // the split has taken the line break away.
    for (QString& select : selects)
        select += condition + QLatin1Char('\n');
    return selects.join(YearSeparator);
}

std::optional<ReportResult> ReadReportPreparation::prepare(const ReportChoices& choices,
                                                           PreparationObserver* observer) {
    const QString recordQuery =
        BuildRecordQuery(data_, DayCountFromDateTime(choices.start),
                         DayCountFromDateTime(choices.end), choices.probe, true, prompt_);
    if (recordQuery.isEmpty())
        return std::nullopt;
    // The layout is held in a variable because it is needed after the preparation: the title and
    // the listing are read from it below.
    std::unique_ptr<ReadReportLayout> layout = layoutFor(choices, rowsOf(choices, recordQuery));
    std::optional<PreparedReport> pages = ReportPreparer(*layout, observer).prepare();
    if (!pages)
        return std::nullopt;
    ReportResult report;
    report.document = std::make_shared<const ReportDocument>(layout->title(), ReadReportLayout::Tag,
                                                             std::move(*pages));
    report.listing = listingOf(choices, *layout);
    // Counted in the document, since the pages have been moved out of the local variable.
    report.listing.pages = static_cast<int>(report.document->pages().pages.size());
    return report;
}

std::vector<ListedRow> ReadReportPreparation::rowsOf(const ReportChoices& choices,
                                                     const QString& recordQuery) {
    const QList<PatrolRead> reads =
        RecordQueryReader::read(data_.ZCon(), withTypeCondition(recordQuery, choices.kind));
    switch (choices.kind) {
    case ReportKind::Checkpoint:
        // The reads above are narrowed to the types this report lists, so the guards are looked up
        // in a second, wider set without that condition.
        return TRpNok::rowsOf(reads, GuardWalk(readsAround(choices)), choices.selected);
    case ReportKind::Event:
        // The event report lists every guard's events: it takes no selection.
        return TRpOl::rowsOf(reads, GuardWalk(readsAround(choices)));
    default:
        return TRpGuv::rowsOf(reads, choices.selected);
    }
}

// Every probe's reads from two days before the period's first day to the end of
// its last day: enough to find the guard who took a probe out before the period.
QList<PatrolRead> ReadReportPreparation::readsAround(const ReportChoices& choices) {
    // A period from 10 June 08:00 to 12 June 17:00 gives the midnights that begin 8 June and 13
    // June.
    const double after = std::floor(DayCountFromDateTime(choices.start)) - 2;
    const double before = std::floor(DayCountFromDateTime(choices.end)) + 1;
    QList<PatrolRead> reads = RecordQueryReader::read(
        data_.ZCon(), BuildRecordQuery(data_, after, before, 0, false, prompt_));
    // Both ends are exclusive: a read stamped exactly on either midnight is dropped.
    reads.removeIf(
        [&](const PatrolRead& read) { return read.ZAMAN <= after || read.ZAMAN >= before; });
    return reads;
}

std::unique_ptr<ReadReportLayout>
ReadReportPreparation::layoutFor(const ReportChoices& choices, std::vector<ListedRow> rows) const {
    const ReadReportHeader header = headerOf(choices);
    switch (choices.kind) {
    case ReportKind::Checkpoint:
        return std::make_unique<TRpNok>(header, std::move(rows));
    case ReportKind::Event:
        return std::make_unique<TRpOl>(header, std::move(rows));
    default:
        return std::make_unique<TRpGuv>(header, std::move(rows));
    }
}

ReportListing ReadReportPreparation::listingOf(const ReportChoices& choices,
                                               const ReadReportLayout& layout) const {
    ReportListing listing;
    listing.kind = choices.kind;
    listing.title = layout.title();
    // Made from the same choices as the layout's header, so the listing names the same period,
    // probe and company as the printed page.
    const ReadReportHeader header = headerOf(choices);
    listing.header = {{QStringLiteral("Baslangic"), header.start},
                      {QStringLiteral("Bitis"), header.end},
                      {QStringLiteral("Vardelon"), header.probe},
                      {QStringLiteral("Firma"), header.company}};
    listing.columns = layout.columnTitles();
    // Without rows the listing still carries the header and the column titles, and prepare() adds
    // the page count.
    if (!choices.listRows)
        return listing;
    listing.rows = layout.rows();
    // Only the listing gets this row; the layout's own rows stay empty. It has a single cell, and
    // its band "message" tells it apart from a detail row.
    if (choices.kind == ReportKind::Event && listing.rows.empty()) {
        listing.rows.push_back({QStringList{TRpOl::noEventText()},
                                QStringList{QStringLiteral("black")}, QString(),
                                QStringLiteral("message")});
    }
    return listing;
}
