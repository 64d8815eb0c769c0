#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

struct XlsCell {
    bool isNumber = false;
    double number = 0;
    QString text;
};

struct XlsSheet {
    QString name;
    int rowCount = 0; // from DIMENSIONS
    int columnCount = 0;
    std::map<std::pair<int, int>, XlsCell> cells; // by row and column
};

struct XlsWorkbook {
    int codePage = 0;
    QStringList strings; // the shared-string table
    int sstContinueRecords = 0;
    std::vector<XlsSheet> sheets;
};

// Reads an .xls file back on its own terms, sharing nothing with the writer:
// the compound file's header, its FAT (with the DIFAT sectors past the header's
// 109), the directory and the chain of the "Workbook" stream; then the BIFF8
// records: every length within the stream, BOF ... EOF well nested, the
// shared strings over their CONTINUE records, the EXTSST index pointing at
// the strings it names, each sheet at the place its BOUNDSHEET gives, the
// cells within the sheet's DIMENSIONS and nothing but zero padding after the
// last sheet. Anything else throws std::runtime_error saying what.
class XlsFileReader {
public:
    static QByteArray workbookStream(const QByteArray& file);
    static XlsWorkbook workbook(const QByteArray& stream);
    static XlsWorkbook read(const QByteArray& file) { return workbook(workbookStream(file)); }
};
