/*
 * Both constructors end with a non-null page pointer, an empty report replacing a null one, so
 * pages() and pageCount() dereference it unchecked.
 */
#include "ReportDocument.h"

ReportDocument::ReportDocument(QString title, int tag, std::shared_ptr<const PreparedReport> pages)
    : title_(std::move(title)), tag_(tag),
      pages_(pages ? std::move(pages) : std::make_shared<const PreparedReport>()) {}

ReportDocument::ReportDocument(QString title, int tag, PreparedReport pages)
    : ReportDocument(std::move(title), tag,
                     std::make_shared<const PreparedReport>(std::move(pages))) {}
