/*
 * Turns a report's tag into an ordered list of formats, built once in the constructor. The dialog
 * texts, the entry numbers and the format behind an entry are read from that list, so they agree
 * by position. The static functions need no list: they cut and append extensions on plain names.
 */
#include "ExportFilter.h"

namespace {
constexpr ExportFormat kTagged[] = {ExportFormat::Html, ExportFormat::Rtf,  ExportFormat::Excel,
                                    ExportFormat::Pdf,  ExportFormat::Text, ExportFormat::CommaText,
                                    ExportFormat::Bmp,  ExportFormat::Jpeg, ExportFormat::Gif,
                                    ExportFormat::Wmf,  ExportFormat::Emf};

// A dot before `from` belongs to a folder name, so the name is then returned whole, as it is when
// there is no dot.
QString withoutLastDot(const QString& name, qsizetype from) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= from ? name.left(dot) : name;
}
} // namespace

ExportFilter::ExportFilter(int tag) {
    formats_.push_back(ExportFormat::ReportFile);
    for (ExportFormat format : kTagged)
        if (tag & ExportFormats::info(format).tagBit)
            formats_.push_back(format);
    // Xlsx has tag bit 0, which the loop's test could not match, so it follows Excel's bit. Tag 68
    // (4 + 64) gives ReportFile, Excel, Pdf, Xlsx.
    if (tag & ExportFormats::info(ExportFormat::Excel).tagBit)
        formats_.push_back(ExportFormat::Xlsx);
}

QString ExportFilter::filterText() const {
    QStringList parts;
    for (ExportFormat format : formats_) {
        const ExportFormatInfo& info = ExportFormats::info(format);
        parts << QString::fromUtf8(info.entry) << QString::fromLatin1(info.pattern);
    }
    return parts.join(QLatin1Char('|'));
}

QStringList ExportFilter::dialogFilters() const {
    QStringList filters;
    for (ExportFormat format : formats_)
        filters << QString::fromUtf8(ExportFormats::info(format).entry);
    return filters;
}

ExportFormat ExportFilter::formatAt(int entry) const {
    if (entry < 1 || entry > entryCount())
        return ExportFormat::ReportFile;
    return formats_[static_cast<std::size_t>(entry - 1)];
}

int ExportFilter::entryOf(const QString& dialogFilter) const {
    const QStringList filters = dialogFilters();
    const qsizetype index = filters.indexOf(dialogFilter);
    return index < 0 ? 1 : static_cast<int>(index) + 1;
}

QString ExportFilter::proposedName(const QString& title) {
    return withoutLastDot(title, 0);
}

QString ExportFilter::fileNameFor(const QString& chosen, ExportFormat format) {
    return withExtension(chosen, QString::fromLatin1(ExportFormats::info(format).extension));
}

// For "C:/a.b/rapor" the name starts at 7 and the last dot is at 4, so nothing is cut before the
// extension is added.
QString ExportFilter::withExtension(const QString& chosen, const QString& extension) {
    const qsizetype nameStart = chosen.lastIndexOf(QLatin1Char('/')) + 1;
    return withoutLastDot(chosen, nameStart) + extension;
}
