#pragma once

#include "ReportChoices.h"
#include "ReportResult.h"
#include "storage/RecordQueryReader.h"

#include <QString>

#include <memory>
#include <optional>

class OperatorPrompt;
class PreparationObserver;
class ReadReportLayout;
class ReportDocument;
class TFrZData;

// Prepares the guard, checkpoint and event reports from the operator's choices
// on the main database, without a window: reads the period's reads of every
// year table in probe, time and record order, works out the printed rows and
// runs them through the report engine.
class ReadReportPreparation {
public:
    ReadReportPreparation(TFrZData& data, OperatorPrompt& prompt);

    // The prepared report; nothing when no year table covers the period (the
    // operator is told) or when `observer` cancelled. AppError on a database error.
    std::optional<ReportResult> prepare(const ReportChoices& choices,
                                        PreparationObserver* observer = nullptr);

    // `recordQuery` with the kind's read types kept in the select of every year;
    // unchanged for the guard report.
    static QString withTypeCondition(const QString& recordQuery, ReportKind kind);

private:
    std::vector<ListedRow> rowsOf(const ReportChoices& choices, const QString& recordQuery);
    QList<PatrolRead> readsAround(const ReportChoices& choices);
    std::unique_ptr<ReadReportLayout> layoutFor(const ReportChoices& choices,
                                                std::vector<ListedRow> rows) const;
    ReportListing listingOf(const ReportChoices& choices, const ReadReportLayout& layout) const;

    TFrZData& data_;
    OperatorPrompt& prompt_;
};
