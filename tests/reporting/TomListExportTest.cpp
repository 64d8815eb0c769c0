// The 300-entry TOM-list report written in every format through the exporter,
// each file checked with a reader of its own kind: the report file read back
// whole, the PDF's text, the workbook's cells, the pictures decoded, the
// metafiles' signatures, the text files' letters.
#include "TomListReportFixture.h"
#include "XlsFileReader.h"
#include "ZipArchiveReader.h"

#include "reporting/ExportFilter.h"
#include "reporting/ReportExporter.h"
#include "reporting/ReportFile.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares whole cell texts, not parts of them, and passes over cells stored as numbers.
bool xlsHolds(const QString& path, const QString& text) {
    const XlsWorkbook book = XlsFileReader::read(contents(path));
    for (const XlsSheet& sheet : book.sheets)
        for (const auto& [place, cell] : sheet.cells)
            if (!cell.isNumber && cell.text == text)
                return true;
    return false;
}

class TomListExportTest : public TomListReportFixture {
protected:
    ExportOutcome write(const char* name) {
        // The name has to be one that byName() knows, because its result is dereferenced at once.
        const ExportFormat format = *ExportFormats::byName(QString::fromLatin1(name));
        // All formats share the base name "liste" and differ by the ending that fileNameFor()
        // gives them, so the tests can find each file by name.
        return ReportExporter::write(
            *report, format,
            ExportFilter::fileNameFor(folder.filePath(QStringLiteral("liste")), format));
    }

    QTemporaryDir folder;
};

TEST_F(TomListExportTest, EveryFormatWritesAFileItsOwnReaderAccepts) {
    readAndPrepare();
    // An ASSERT inside readAndPrepare() only leaves that function, so the test has to stop itself
    // before it uses a report that may not be there.
    if (HasFatalFailure())
        return;
    const int pages = report->pageCount();
    // 300 rows at 47 a page fill six pages with 282 and leave 18 for the seventh.
    ASSERT_EQ(pages, 7);
    // The first line of the report: the lowest SICIL of the lowest TIP.
    const QString name = nameOf(0);

    for (const char* format : {"mrp", "htm", "rtf", "xls", "xlsx", "pdf", "txt", "csv"}) {
        const ExportOutcome outcome = write(format);
        ASSERT_TRUE(outcome.ok) << format << ": " << outcome.error.toStdString();
        ASSERT_EQ(outcome.files.size(), 1) << format;
    }
    const auto file = [this](const char* name) {
        return folder.filePath(QString::fromLatin1(name));
    };

    QString error;
    const auto reread = ReportFile::read(file("liste.mrp"), &error);
    ASSERT_TRUE(reread) << error.toStdString();
    EXPECT_TRUE(*reread == report->pages());

    EXPECT_TRUE(QString::fromUtf8(contents(file("liste.htm"))).contains(name));
    const QByteArray rtf = contents(file("liste.rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1254"));
    // Groups must close as often as they open. Escaped braces are part of the text, so they are
    // taken off both counts.
    EXPECT_EQ(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}"));
    // Breaks stand between pages only, so seven pages have six. The count would also take in any
    // longer control word that begins with \page.
    EXPECT_EQ(rtf.count("\\page"), pages - 1);

    EXPECT_TRUE(xlsHolds(file("liste.xls"), name));
    const ZipArchiveReader xlsx(contents(file("liste.xlsx")));
    ASSERT_TRUE(xlsx.names().contains(QStringLiteral("xl/worksheets/sheet1.xml")));
    // The name is sought in the sheet's own XML, so the cell texts have to be written there and
    // not in a separate table of strings.
    EXPECT_TRUE(
        QString::fromUtf8(xlsx.entry(QStringLiteral("xl/worksheets/sheet1.xml"))).contains(name));

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(file("liste.pdf")), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), pages);
    EXPECT_TRUE(pdf.getAllText(0).text().contains(name));
    // contains() also matches longer names that begin alike. SICIL 121 and 181 carry the same
    // names before their number, but as rows 30 and 45, counted from 0, they are on the first page
    // too. SICIL 151 has TIP 3 and comes later than the second page, so changing the entries or
    // the rows per page can upset this check.
    EXPECT_FALSE(pdf.getAllText(1).text().contains(name));

    // Both text formats write ".txt": the comma-separated one, written last, holds the name quoted
    // or plain.
    EXPECT_TRUE(QString::fromUtf8(contents(file("liste.txt"))).contains(name));
}

TEST_F(TomListExportTest, PicturesAndMetafilesWriteOneReadableFilePerPage) {
    readAndPrepare();
    if (HasFatalFailure())
        return;
    const int pages = report->pageCount();
    for (const char* format : {"bmp", "jpg", "gif"}) {
        const ExportOutcome outcome = write(format);
        ASSERT_TRUE(outcome.ok) << format << ": " << outcome.error.toStdString();
        ASSERT_EQ(outcome.files.size(), pages) << format;
        // One file is written per page and the numbers start at 1, so the last of seven ends in
        // "liste_7." and the format's name.
        EXPECT_TRUE(
            outcome.files.last().endsWith(QStringLiteral("liste_7.") + QLatin1String(format)));
        for (const QString& page : outcome.files) {
            // QImage comes out null when the file cannot be read or decoded, so this checks the
            // content and not just that a file is there.
            const QImage image(page);
            EXPECT_FALSE(image.isNull()) << page.toStdString();
        }
    }
    const ExportOutcome wmf = write("wmf");
    ASSERT_TRUE(wmf.ok) << wmf.error.toStdString();
    ASSERT_EQ(wmf.files.size(), pages);
    // The value is read as little-endian, so each file has to begin with the bytes D7 CD C6 9A.
    for (const QString& page : wmf.files)
        EXPECT_EQ(qFromLittleEndian<quint32>(contents(page).constData()), 0x9AC6CDD7u)
            << page.toStdString();
    const ExportOutcome emf = write("emf");
    ASSERT_TRUE(emf.ok) << emf.error.toStdString();
    ASSERT_EQ(emf.files.size(), pages);
    for (const QString& page : emf.files) {
        const QByteArray bytes = contents(page);
        ASSERT_GT(bytes.size(), 44) << page.toStdString();
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData()), 1u); // EMR_HEADER
        EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
        // The size stored in the header must equal the length of the file, so a file cut short, or
        // a header not brought up to date after the last record, fails here.
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 48), quint32(bytes.size()));
    }
}

} // namespace
