/*
 * Takes a tour report from the operator's choices to finished pages and their listing. prepare
 * opens the tour, derives the period from it, opens the reads, runs the audit, builds the layout
 * for the kind of report and has ReportPreparer make the pages; each step needs the one before.
 * module_ owns the audit: it stays after a success so that audit() can hand it out, and is dropped
 * on each early return.
 */
#include "TourReportPreparation.h"

#include "ReportDocument.h"
#include "ReportPreparer.h"
#include "TDMRpTur1.h"
#include "TRpGuvRpHata.h"
#include "TRpGuvRpT.h"
#include "TRpKontrolYok.h"
#include "core/AppConfig.h"
#include "core/TurkishFormat.h"
#include "storage/TFrZData.h"

namespace {

QString headerTime(AuditTime time) {
    return TurkishFormat::format(QStringLiteral("dd/mm/yyyy hh:nn"), AuditTimeToDayCount(time));
}

GuardReadFilter guardFilter(const ReportChoices& choices) {
    GuardReadFilter filter;
    filter.probeNo = choices.probe;
    // Without a selection the filter's guard list stays as it was constructed.
    if (choices.selected)
        filter.selectedGuards.assign(choices.selected->begin(), choices.selected->end());
    return filter;
}

} // namespace

TourReportPreparation::TourReportPreparation(TFrZData& data) : data_(data) {}

TourReportPreparation::~TourReportPreparation() = default;

// Null before the first preparation and after one that returned nothing.
const TourAudit* TourReportPreparation::audit() const {
    return module_ ? &module_->audit() : nullptr;
}

std::optional<ReportResult> TourReportPreparation::prepare(const ReportChoices& choices,
                                                           OperatorPrompt& prompt,
                                                           PreparationObserver* observer) {
    // Replaces the module of the last preparation, so a pointer got from audit() earlier is no
    // longer valid from here on.
    module_ = std::make_unique<TDMRpTur1>(data_);
    if (!module_->openTour(choices.tour)) {
        module_.reset();
        return std::nullopt;
    }
    period_ = module_->period(choices.start.date(), choices.end.date());
    if (!module_->openReads(period_, guardFilter(choices), prompt)) {
        module_.reset();
        return std::nullopt;
    }
    // Must come before layoutFor, which hands the module's audit to the report.
    runAudit(choices.kind);
    std::unique_ptr<TourReportLayout> layout = layoutFor(choices);
    layout->setListsRows(choices.listRows);
    std::optional<PreparedReport> pages = ReportPreparer(*layout, observer).prepare();
    if (!pages) {
        module_.reset();
        return std::nullopt;
    }
    ReportResult report;
    report.document = std::make_shared<const ReportDocument>(layout->title(), TourReportLayout::Tag,
                                                             std::move(*pages));
    // The page count is known only once the document exists, and has to be set before takeListing
    // moves the listing out of the layout.
    layout->setPageCount(report.document->pageCount());
    report.listing = layout->takeListing();
    return report;
}

// Chooses by the same kind as layoutFor; the two must agree, or a report would print the results
// of another audit. A kind that is neither Unchecked nor TourErrors gets the Audited variant here
// and TRpGuvRpT there.
void TourReportPreparation::runAudit(ReportKind kind) {
    if (kind == ReportKind::Unchecked)
        module_->KontrolsuzDenetle(period_);
    else
        module_->TurDenetle(kind == ReportKind::TourErrors ? TourAuditVariant::Errors
                                                           : TourAuditVariant::Audited,
                            period_);
}

std::unique_ptr<TourReportLayout>
TourReportPreparation::layoutFor(const ReportChoices& choices) const {
    TourReportHeader header;
    header.rapbas = headerTime(period_.start);
    // The guard reads are audited up to the query end, not the period's end.
    header.QRLabel10 = headerTime(period_.queryEnd);
    header.LbVardelon = choices.probeText;
    header.Tur = choices.tourText;
    header.kullanici = AppConfig.Kullanici;
    const TourAudit& audit = module_->audit();
    switch (choices.kind) {
    case ReportKind::TourErrors:
        return std::make_unique<TRpGuvRpHata>(audit, header);
    case ReportKind::Unchecked:
        return std::make_unique<TRpKontrolYok>(audit, header);
    default:
        return std::make_unique<TRpGuvRpT>(audit, header);
    }
}
