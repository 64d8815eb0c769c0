#pragma once

#include "ReportLayout.h"
#include "ReportListing.h"

#include <QString>

#include <vector>

// A column of a read report: its title, place and the alignment of its texts.
struct ReadReportColumn {
    QString title;
    int left = 0;
    int width = 0;
    int alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The header and footer texts of a read report, as the report window fills them.
struct ReadReportHeader {
    QString start;   // Bastarih
    QString end;     // Bittarih
    QString probe;   // LbVardelon: the probe as its list shows it
    QString company; // SirketAdi
    QString user;    // the operator who checks the report; empty for none
};

// The shape the guard, checkpoint and event reports share: A4 portrait with
// 10 mm margins, a page header with the title, the company, the date, time and
// page, the period and the probe over a framed strip of column titles, one detail
// line per printed read and a footer with the checking operator and "İmza :".
// The rows are worked out before the layout is made, so the layout only prints
// them: the same rows are what the command line lists.
class ReadReportLayout : public ReportLayout {
public:
    static constexpr int Tag = 767;
    static constexpr int HeaderHeight = 370;
    static constexpr int LineHeight = 45;

    QString title() const { return Baslik->text; }
    QStringList columnTitles() const;
    const std::vector<ListedRow>& rows() const { return rows_; }
    bool needData() override;

protected:
    ReadReportLayout(const QString& title, std::vector<ReadReportColumn> columns,
                     const ReadReportHeader& header, std::vector<ListedRow> rows,
                     int headerHeight = HeaderHeight);

    // The columns of the guard and the event report, which list the same things.
    static std::vector<ReadReportColumn> guardAndEventColumns();
    ReportBand& pageHeader() { return *header_; }
    // The alignment of a cell; a layout may set it per row.
    virtual int alignmentOf(int column, const ListedRow& row) const;
    const std::vector<ReadReportColumn>& columns() const { return columns_; }

private:
    void addPageHeader(const QString& title, const ReadReportHeader& header, int height);
    void addHeaderPair(ReportBand& band, int top, const QString& caption, const QString& value);
    void addDetail();
    void addPageFooter(const ReadReportHeader& header);
    void setRule(const QString& line);

    std::vector<ReadReportColumn> columns_;
    std::vector<ListedRow> rows_;
    std::size_t row_ = 0;
    ReportBand* header_ = nullptr;
    ReportBand* detail_ = nullptr;
    std::vector<Label*> cells_;
    Label* Baslik = nullptr;
};
