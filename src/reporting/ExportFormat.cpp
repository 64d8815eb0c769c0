/*
 * Holds one constant table with a row per format and looks rows up by enumerator or by command
 * line name. The references handed out point into the table, so they stay valid for the life of
 * the program.
 */
#include "ExportFormat.h"

#include <array>

namespace {
// The entries as the save dialog shows them. JPEG is listed as "*.jpeg" but its
// files get ".jpg"; both text formats write ".txt".
const std::array<ExportFormatInfo, 13> kFormats{{
    {ExportFormat::ReportFile, 0, "Rapor 1.0 ( *.mrp )", "*.mrp", ".mrp", "mrp"},
    {ExportFormat::Html, 16, "Web Sayfası ( *.htm )", "*.htm", ".htm", "htm"},
    {ExportFormat::Rtf, 128, "Zengin Metin Biçimi ( *.rtf )", "*.rtf", ".rtf", "rtf"},
    {ExportFormat::Excel, 4, "Microsoft Excel Çalışma Sayfası ( *.xls )", "*.xls", ".xls", "xls"},
    {ExportFormat::Pdf, 64, "Adobe Acrobat Dosyası ( *.pdf )", "*.pdf", ".pdf", "pdf"},
    {ExportFormat::Text, 256, "Metin Dosyası ( *.txt )", "*.txt", ".txt", "txt"},
    {ExportFormat::CommaText, 2048, "Virgülle ayrılmış Metin ( *.txt )", "*.txt", ".txt", "csv"},
    {ExportFormat::Bmp, 1, "24-bit Bit Eşlem ( *.bmp )", "*.bmp", ".bmp", "bmp"},
    {ExportFormat::Jpeg, 32, "JPEG Resim Dosyası ( *.jpeg )", "*.jpeg", ".jpg", "jpg"},
    {ExportFormat::Gif, 8, "GIF Resim Dosyası ( *.gif )", "*.gif", ".gif", "gif"},
    {ExportFormat::Wmf, 512, "Windows MetaFile ( *.wmf )", "*.wmf", ".wmf", "wmf"},
    {ExportFormat::Emf, 2, "Enhanced MetaFile ( *.emf )", "*.emf", ".emf", "emf"},
    {ExportFormat::Xlsx, 0, "Excel Çalışma Kitabı ( *.xlsx )", "*.xlsx", ".xlsx", "xlsx"},
}};
} // namespace

// The enumerator's value is the row number, so the rows must keep the order of ExportFormat: Pdf
// is enumerator 4 and row 4. A format added in the middle of one must go to the same place in the
// other.
const ExportFormatInfo& ExportFormats::info(ExportFormat format) {
    return kFormats[static_cast<std::size_t>(format)];
}

// The comparison is exact, so "PDF" finds nothing. It tells the two ".txt" formats apart, as "txt"
// and "csv".
std::optional<ExportFormat> ExportFormats::byName(const QString& name) {
    for (const ExportFormatInfo& format : kFormats)
        if (name == QLatin1String(format.name))
            return format.format;
    return std::nullopt;
}

QStringList ExportFormats::names() {
    QStringList names;
    for (const ExportFormatInfo& format : kFormats)
        names << QString::fromLatin1(format.name);
    return names;
}
