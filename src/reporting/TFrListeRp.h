#pragma once

#include "ReportLayout.h"
#include "storage/ListeTable.h"

#include <QList>
#include <QSqlDatabase>

#include <memory>

class PreparationObserver;
class ReportDocument;

// The report of the probe's TOM list: the rows of LISTE in the order of its
// query (TIP, then SICIL), one line each with SICIL, name, kind and TOMID.
// A4 portrait with 10 mm margins; every page has the title, the company name
// (AppConfig.Firma, taken as each page header is printed), the date, the time,
// the page number and the framed strip of column titles, and a footer with the
// print date, time and page number. An empty list prints one page of headers.
class TFrListeRp : public ReportLayout {
public:
    static constexpr int Tag = 767;

    explicit TFrListeRp(QList<ListeRow> rows);

    // The title label's caption, which the report carries as its title.
    QString title() const { return Baslik->text; }
    bool needData() override;

    // The pages a list of `rows` lines takes (at least one).
    static int pagesFor(int rows);
    // LISTE read from `database` and prepared; null when `observer` cancelled.
    // AppError when LISTE cannot be read.
    static std::shared_ptr<const ReportDocument> prepare(const QSqlDatabase& database,
                                                         PreparationObserver* observer = nullptr);

private:
    void addPageHeader();
    void addDetail();
    void addPageFooter();
    void PageHeaderBand1BeforePrint();

    QList<ListeRow> rows_;
    int row_ = -1;
    Label* Baslik = nullptr;
    Label* SirketAdi = nullptr;
    Label* QRSICIL = nullptr;
    Label* QRAD = nullptr;
    Label* QRTIPAD = nullptr;
    Label* QRTOMID = nullptr;
};
