#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The formats a prepared report can be written in, in the order the save
// dialog lists them. Xlsx comes last: it is offered beside the old Excel format
// without changing the numbering of the others.
enum class ExportFormat {
    ReportFile,
    Html,
    Rtf,
    Excel,
    Pdf,
    Text,
    CommaText,
    Bmp,
    Jpeg,
    Gif,
    Wmf,
    Emf,
    Xlsx
};

struct ExportFormatInfo {
    ExportFormat format;
    int tagBit;        // 0: always offered (the report file) or offered with another format
    const char* entry; // the save dialog's entry: description, then pattern
    const char* pattern;
    const char* extension; // appended to the chosen name
    const char* name;      // on the command line
};

// What writing a report out came to: the files written (a picture or metafile
// format writes one per page) or the Turkish message of the failure.
struct ExportOutcome {
    bool ok = false;
    QString error;
    QStringList files;

    static ExportOutcome success(QStringList files) { return {true, {}, std::move(files)}; }
    static ExportOutcome failure(QString error) { return {false, std::move(error), {}}; }
};

class ExportFormats {
public:
    static const ExportFormatInfo& info(ExportFormat format);
    // By the command line's name ("mrp", "htm", "xls", ...).
    static std::optional<ExportFormat> byName(const QString& name);
    static QStringList names();
};
