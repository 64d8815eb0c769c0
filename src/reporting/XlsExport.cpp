#include "XlsExport.h"

#include "BiffRecordWriter.h"
#include "BiffSharedStrings.h"
#include "CompoundFileWriter.h"
#include "ExportFiles.h"
#include "LittleEndianBytes.h"
#include "SpreadsheetNumber.h"
#include "WorkbookSheets.h"

#include <algorithm>

namespace {
namespace Record {
constexpr quint16 Bof = 0x0809;
constexpr quint16 Eof = 0x000A;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 Font = 0x0031;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 Style = 0x0293;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Number = 0x0203;
constexpr quint16 Window2 = 0x023E;
} // namespace Record

constexpr quint16 kWorkbookGlobals = 0x0005;
constexpr quint16 kWorksheet = 0x0010;
constexpr quint16 kUtf16CodePage = 1200;
// Excel wants the 15 style formats (XF) before the first cell format; every
// cell uses that first cell format, the default style.
constexpr int kStyleFormats = 15;
constexpr quint16 kCellFormat = kStyleFormats;
// Font index 4 does not exist in BIFF, so four fonts are written for font 0 to be found.
constexpr int kFonts = 4;

using LE = LittleEndianBytes;

QByteArray bof(quint16 kind) {
    QByteArray data;
    LE::appendUInt16(data, 0x0600); // BIFF8
    LE::appendUInt16(data, kind);
    LE::appendUInt16(data, 0x0DBB); // build
    LE::appendUInt16(data, 1996);   // build year
    LE::appendUInt32(data, 0);      // file history
    LE::appendUInt32(data, 0x0006); // lowest version that reads it: BIFF8
    return data;
}

QByteArray uint16Data(quint16 value) {
    QByteArray data;
    LE::appendUInt16(data, value);
    return data;
}

QByteArray window1() {
    QByteArray data;
    for (quint16 value : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        LE::appendUInt16(data, value); // place and size, tabs shown, first sheet active
    return data;
}

QByteArray font() {
    QByteArray data;
    LE::appendUInt16(data, 200);    // 10 points in twips
    LE::appendUInt16(data, 0);      // not italic, not struck out
    LE::appendUInt16(data, 0x7FFF); // the window text's colour
    LE::appendUInt16(data, 400);    // normal weight
    LE::appendUInt16(data, 0);      // not raised or lowered
    LE::appendUInt8(data, 0);       // not underlined
    LE::appendUInt8(data, 2);       // family: swiss
    LE::appendUInt8(data, 0);       // character set: the name's own
    LE::appendUInt8(data, 0);
    BiffRecordWriter::appendString(data, u"Arial", 1);
    return data;
}

QByteArray xf(bool style) {
    QByteArray data;
    LE::appendUInt16(data, 0);                       // font 0
    LE::appendUInt16(data, 0);                       // number format "General"
    LE::appendUInt16(data, style ? 0xFFF5 : 0x0001); // locked; a style has no parent
    LE::appendUInt16(data, 0x0020);                  // aligned at the bottom
    LE::appendUInt16(data, style ? 0xF400 : 0x0000); // a style's attributes are its own
    LE::appendUInt16(data, 0);                       // no borders
    LE::appendUInt16(data, 0);
    LE::appendUInt32(data, 0);      // no fill
    LE::appendUInt16(data, 0x20C0); // automatic colours
    return data;
}

QByteArray normalStyle() {
    QByteArray data;
    LE::appendUInt16(data, 0x8000); // built in, format 0
    LE::appendUInt8(data, 0);       // "Normal"
    LE::appendUInt8(data, 0xFF);
    return data;
}

QByteArray boundSheet(const QString& name) {
    QByteArray data;
    LE::appendUInt32(data, 0); // where the sheet's BOF lies, filled in when known
    LE::appendUInt16(data, 0); // a visible worksheet
    BiffRecordWriter::appendString(data, name, 1);
    return data;
}

QByteArray dimensions(int rowCount, int columnCount) {
    QByteArray data;
    LE::appendUInt32(data, 0);
    LE::appendUInt32(data, static_cast<quint32>(rowCount)); // one past the last
    LE::appendUInt16(data, 0);
    LE::appendUInt16(data, static_cast<quint16>(columnCount));
    LE::appendUInt16(data, 0);
    return data;
}

QByteArray window2(bool selected) {
    QByteArray data;
    // Grid, headers, zeros, outline shown; the first sheet selected and shown.
    LE::appendUInt16(data, selected ? 0x06B6 : 0x00B6);
    LE::appendUInt16(data, 0);  // top row
    LE::appendUInt16(data, 0);  // left column
    LE::appendUInt32(data, 64); // grid lines in the automatic colour
    LE::appendUInt16(data, 0);
    LE::appendUInt16(data, 0);
    LE::appendUInt32(data, 0);
    return data;
}

QByteArray cellStart(int row, int column) {
    QByteArray data;
    LE::appendUInt16(data, static_cast<quint16>(row));
    LE::appendUInt16(data, static_cast<quint16>(column));
    LE::appendUInt16(data, kCellFormat);
    return data;
}

int columnsOf(const TextRow& row) {
    return std::min(static_cast<int>(row.cells.size()), XlsExport::kColumnsPerSheet);
}

void writeCell(BiffRecordWriter& out, BiffSharedStrings& strings, int row, int column,
               const QString& text) {
    QByteArray data = cellStart(row, column);
    if (const auto number = SpreadsheetNumber::of(text)) {
        LE::appendDouble(data, *number);
        out.record(Record::Number, data);
    } else {
        LE::appendUInt32(data, strings.indexOf(text));
        out.record(Record::LabelSst, data);
    }
}

// A worksheet's records, its strings going into the shared table.
QByteArray worksheet(const WorkbookSheet& sheet, const std::vector<TextRow>& rows,
                     BiffSharedStrings& strings, bool first) {
    QByteArray stream;
    BiffRecordWriter out(stream);
    out.record(Record::Bof, bof(kWorksheet));
    int columns = 0;
    for (int i = 0; i < sheet.rowCount; ++i)
        columns = std::max(columns, columnsOf(rows[sheet.firstRow + i]));
    out.record(Record::Dimensions, dimensions(sheet.rowCount, columns));
    for (int i = 0; i < sheet.rowCount; ++i) {
        const TextRow& row = rows[sheet.firstRow + i];
        for (int column = 0; column < columnsOf(row); ++column)
            writeCell(out, strings, i, column, row.cells[column]->text);
    }
    out.record(Record::Window2, window2(first));
    out.record(Record::Eof, {});
    return stream;
}

void writeGlobalsStart(BiffRecordWriter& out) {
    out.record(Record::Bof, bof(kWorkbookGlobals));
    out.record(Record::CodePage, uint16Data(kUtf16CodePage));
    out.record(Record::Window1, window1());
    for (int i = 0; i < kFonts; ++i)
        out.record(Record::Font, font());
    for (int i = 0; i < kStyleFormats; ++i)
        out.record(Record::Xf, xf(true));
    out.record(Record::Xf, xf(false));
    out.record(Record::Style, normalStyle());
}
} // namespace

QByteArray XlsExport::workbookStream(const QString& title, const std::vector<TextRow>& rows) {
    const std::vector<WorkbookSheet> sheets =
        WorkbookSheets::split(title, static_cast<int>(rows.size()), kRowsPerSheet);
    BiffSharedStrings strings;
    std::vector<QByteArray> worksheets;
    for (std::size_t i = 0; i < sheets.size(); ++i)
        worksheets.push_back(worksheet(sheets[i], rows, strings, i == 0));

    QByteArray stream;
    BiffRecordWriter out(stream);
    writeGlobalsStart(out);
    std::vector<qsizetype> sheetPositions;
    for (const WorkbookSheet& sheet : sheets) {
        sheetPositions.push_back(out.position() + 4);
        out.record(Record::BoundSheet, boundSheet(sheet.name));
    }
    strings.write(out);
    out.record(Record::Eof, {});
    for (std::size_t i = 0; i < worksheets.size(); ++i) {
        out.putUInt32(sheetPositions[i], static_cast<quint32>(out.position()));
        stream.append(worksheets[i]);
        worksheets[i].clear();
    }
    return stream;
}

ExportOutcome XlsExport::write(const ReportDocument& report, const QString& path) {
    const QByteArray stream = workbookStream(report.title(), ReportTextRows::of(report.pages()));
    return ExportFiles::saveStream(path, [&stream](QIODevice& device) {
        return CompoundFileWriter::write(device, QStringLiteral("Workbook"), stream);
    });
}
