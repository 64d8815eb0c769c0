#pragma once

#include "ReportLayout.h"
#include "ReportListing.h"
#include "audit/AuditCounters.h"
#include "audit/AuditTime.h"

#include <QString>

// The header labels of a tour report, as the report window fills them.
struct TourReportHeader {
    QString rapbas;     // the period's start
    QString QRLabel10;  // the period's end: the bound of the audited guard reads
    QString LbVardelon; // the chosen probe
    QString Tur;        // the chosen tour
    // AppConfig.Kullanici: the footer's signature line names whoever checks the
    // report; nobody named, no signature line.
    QString kullanici;
};

// What the three tour reports share: the page header with the period, probe and
// tour, the detail band of six labels and the line under a patrol, the footer
// with the signature, the totals page, and the rows as they were printed. The
// reports differ only in which rows their needData produces.
class TourReportLayout : public ReportLayout {
public:
    static constexpr int Tag = 767;

    TourReportLayout(const QString& title, const TourReportHeader& header, ReportKind kind);

    QString title() const { return title_; }
    // The printed rows of the last run, with the header and the totals; the
    // layout keeps none of them (a year's rows are too many to hold twice).
    ReportListing takeListing() { return std::move(listing_); }
    void setPageCount(int pages) { listing_.pages = pages; }
    // Whether the printed rows (the totals among them) are listed; the totals
    // are always listed by caption.
    void setListsRows(bool lists) { listsRows_ = lists; }

    static QString dateTimeText(AuditTime time);

protected:
    // The totals page; `tanimsizCaption` is the one caption the two reports spell apart.
    void addSummary(const AuditCounters& counters, const QString& tanimsizCaption);
    // Whether the totals page prints this run.
    virtual bool printsSummary() const { return true; }
    // The page header prints until the rows end: the totals page has its own copy.
    void endRows() { rowsEnded_ = true; }
    void restartRows();

    // Empties the six labels, paints them black and hides the line.
    void clearDetail();
    // The loaded labels as one listed row of `band`.
    void listRow(const QString& band);
    // The detail band as one centred line of `text` (the message of an empty report).
    void showMessage(const QString& text);
    ReportBand& detailBand() { return *detail_; }
    ReportBand& summaryBand() { return *summary_; }
    void showLine(bool shown);

    Label* isim = nullptr;
    Label* Nokta = nullptr;
    Label* Tarih = nullptr;
    Label* sure = nullptr;
    Label* Durum = nullptr;
    Label* acikla = nullptr;

private:
    void addPageHeader(const TourReportHeader& header);
    void addDetail();
    void addPageFooter(const TourReportHeader& header);
    // The title, company, date, time, page and period labels; the period values
    // go into the label pointers given.
    void addHeading(ReportBand& band, Label** values);
    void QRBand5BeforePrint(const AuditCounters& counters);

    QString title_;
    ReportListing listing_;
    bool listsRows_ = true;
    ReportBand* detail_ = nullptr;
    ReportBand* summary_ = nullptr;
    Label* SirketAdi = nullptr;
    Label* headerValues_[4] = {};
    Label* summaryValues_[5] = {};                         // the four period values and the company
    std::vector<std::pair<Label*, Label*>> counterLabels_; // caption, value
    bool rowsEnded_ = false;
};
