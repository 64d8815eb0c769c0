/*
 * Reads the WMF and EMF sheets back record by record and compares what they draw with the sample
 * report. Wmf::read and Emf::read check the headers, walk the records and gather texts, fonts and
 * pictures into the same Contents, so one test can judge both formats. Along the way an
 * ObjectTable follows the pens, brushes and fonts, and its totals are held against the header's at
 * the end. Further tests lay out single runs to check anchoring, wrapping and advances, and write
 * files to check naming, replacement and clean-up after a failure.
 */
#include "ExportSample.h"

#include "reporting/EmfExport.h"
#include "reporting/ExportFiles.h"
#include "reporting/ReportExporter.h"
#include "reporting/ReportFonts.h"
#include "reporting/WmfExport.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <set>

namespace {

// A small reader of both metafile formats, written from their published
// record layouts rather than from the writers.
quint16 u16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
qint16 i16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<qint16>(bytes.constData() + at);
}
quint32 u32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
qint32 i32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

// The part cut off is 6 bytes in a WMF record and 8 in an EMF record, so an offset into params is
// that much smaller than the offset from the record's start.
struct Record {
    quint32 type;
    QByteArray params; // after the record's type and size
};

// The objects of a metafile's table: each created into a free entry, selected
// while it lives, deleted once.
class ObjectTable {
public:
    // A reused entry counts again in created_, while highest_ keeps the largest index ever taken.
    // The table size in a file's header follows from highest_, not from the number of objects
    // made.
    void create(int index) {
        EXPECT_EQ(live_.count(index), 0u) << "entry " << index << " is taken";
        live_[index] = false;
        highest_ = std::max(highest_, index);
        ++created_;
    }
    // A WMF create record does not say which entry it fills: the player takes the lowest free one.
    // With 0, 1 and 2 live and 1 deleted, the next object becomes 1.
    int lowestFree() const {
        int index = 0;
        while (live_.count(index))
            ++index;
        return index;
    }
    // The assertion leaves the function before live_[index] could add the missing entry, so one
    // bad selection does not upset the later checks.
    void select(int index) {
        ASSERT_EQ(live_.count(index), 1u) << "selecting empty entry " << index;
        live_[index] = true;
    }
    // An object that was created but not selected before its deletion is reported as well, since
    // it did nothing but fill the file.
    void remove(int index) {
        ASSERT_EQ(live_.count(index), 1u) << "deleting empty entry " << index;
        EXPECT_TRUE(live_[index]) << "entry " << index << " deleted without being selected";
        live_.erase(index);
    }
    bool empty() const { return live_.empty(); }
    int highest() const { return highest_; }
    int created() const { return created_; }

private:
    // Maps a live entry to whether it has been selected since it was created.
    std::map<int, bool> live_;
    // Starts at -1 so that highest() + 1 gives a table size of 0 when nothing was created.
    int highest_ = -1;
    int created_ = 0;
};

// Code page 1254 read back: Latin-1 but for the six Turkish letters.
QString fromTurkishCodePage(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes);
    const std::pair<char16_t, char16_t> swaps[] = {{0xD0, u'Ğ'}, {0xDD, u'İ'}, {0xDE, u'Ş'},
                                                   {0xF0, u'ğ'}, {0xFD, u'ı'}, {0xFE, u'ş'}};
    for (QChar& c : text)
        for (const auto& [byte, letter] : swaps)
            if (c.unicode() == byte)
                c = QChar(letter);
    return text;
}

// The length is in UTF-16 units, not bytes or letters. Copying unit by unit keeps surrogate pairs
// whole and keeps embedded nulls, which the EMF description uses as separators.
QString fromUtf16(const QByteArray& bytes, qsizetype at, qsizetype units) {
    QString text;
    for (qsizetype i = 0; i < units; ++i)
        text += QChar(u16(bytes, at + 2 * i));
    return text;
}

// A text as drawn: where, how aligned, with which font.
struct DrawnText {
    QString text;
    QPoint at;
    int align;
    QRect clip;
    std::vector<int> advances; // EMF only
};

// faces and charsets run in parallel, one entry for each font created, and so do pictures and
// bitmaps. Texts keep the order of their records, which lets them be compared with the report's
// list.
struct Contents {
    std::vector<Record> records;
    std::vector<DrawnText> texts;
    QStringList faces;
    std::vector<int> charsets;
    std::vector<QRect> pictures;     // where they are drawn
    std::vector<QByteArray> bitmaps; // BITMAPINFOHEADER and rows
    int objectsCreated = 0;
};

namespace Wmf {
constexpr quint16 kEof = 0x0000, kSetTextAlign = 0x012E, kSelectObject = 0x012D,
                  kDeleteObject = 0x01F0, kCreatePen = 0x02FA, kCreateFont = 0x02FB,
                  kCreateBrush = 0x02FC, kExtTextOut = 0x0A32, kStretchDib = 0x0F43;

// Checks the headers and walks the records of a placeable metafile.
Contents read(const QByteArray& file) {
    Contents contents;
    EXPECT_EQ(u32(file, 0), 0x9AC6CDD7u);
    // The checksum is the exclusive-or of the first ten words and is stored right after them, at
    // byte 20.
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= u16(file, 2 * i);
    EXPECT_EQ(u16(file, 20), checksum);
    EXPECT_EQ(u16(file, 22), 1);      // on disk
    EXPECT_EQ(u16(file, 24), 9);      // header words
    EXPECT_EQ(u16(file, 26), 0x0300); // version
    // The size field counts words and leaves out the placeable header, hence the doubling and the
    // 22.
    EXPECT_EQ(u32(file, 28) * 2, static_cast<quint32>(file.size() - 22));

    ObjectTable objects;
    int align = 0;
    quint32 largest = 0;
    qsizetype at = 22 + 18;
    while (at + 6 <= file.size()) {
        const quint32 words = u32(file, at);
        // Size and function number alone take three words. Refusing anything smaller also keeps a
        // size of 0 from holding the loop in place.
        if (words < 3 || at + qsizetype(words) * 2 > file.size()) {
            ADD_FAILURE() << "record at " << at << " runs past the end";
            return contents;
        }
        largest = std::max(largest, words);
        const Record record{u16(file, at + 4), file.mid(at + 6, words * 2 - 6)};
        contents.records.push_back(record);
        at += qsizetype(words) * 2;
        const QByteArray& p = record.params;
        switch (record.type) {
        case kCreateFont:
            objects.create(objects.lowestFree());
            // The cast is needed where char is signed: 162 would otherwise arrive as -94.
            contents.charsets.push_back(static_cast<quint8>(p[13]));
            contents.faces << QString::fromLatin1(p.mid(18).constData());
            break;
        case kCreatePen:
        case kCreateBrush:
            objects.create(objects.lowestFree());
            break;
        case kSelectObject:
            objects.select(u16(p, 0));
            break;
        case kDeleteObject:
            objects.remove(u16(p, 0));
            break;
        case kSetTextAlign:
            align = u16(p, 0);
            break;
        case kExtTextOut: {
            // WMF stores these parameters in reverse, y before x. The clip rectangle is present
            // only with the option 0x0004 and moves the string from byte 8 to byte 16. The string
            // may be followed by a padding byte, so its length comes from the count.
            const int length = i16(p, 4);
            const bool clipped = u16(p, 6) & 0x0004;
            // The record's right and bottom edges lie just outside the rectangle, while a QRect
            // built from two points includes both, hence the - 1.
            const QRect clip = clipped ? QRect(QPoint(i16(p, 8), i16(p, 10)),
                                               QPoint(i16(p, 12) - 1, i16(p, 14) - 1))
                                       : QRect();
            contents.texts.push_back({fromTurkishCodePage(p.mid(clipped ? 16 : 8, length)),
                                      QPoint(i16(p, 2), i16(p, 0)),
                                      align,
                                      clip,
                                      {}});
            break;
        }
        case kStretchDib:
            // Reversed order again: height at 14, width at 16, y at 18, x at 20. The bitmap
            // follows straight after.
            contents.pictures.push_back(QRect(i16(p, 20), i16(p, 18), i16(p, 16), i16(p, 14)));
            contents.bitmaps.push_back(p.mid(22));
            break;
        default:
            break;
        }
        if (record.type == kEof)
            break;
    }
    // The walk stops at the end record, so bytes left behind it show up here as a difference.
    EXPECT_EQ(at, file.size()) << "the records do not add up to the file";
    EXPECT_EQ(contents.records.back().type, kEof);
    EXPECT_EQ(u32(file, 34), largest);
    EXPECT_EQ(u16(file, 32), objects.highest() + 1) << "object table size";
    EXPECT_TRUE(objects.empty()) << "objects left undeleted";
    contents.objectsCreated = objects.created();
    return contents;
}
} // namespace Wmf

namespace Emf {
constexpr quint32 kHeader = 1, kEof = 14, kSetTextAlign = 22, kSelectObject = 37, kCreatePen = 38,
                  kCreateBrush = 39, kDeleteObject = 40, kStretchDiBits = 81, kCreateFont = 82,
                  kExtTextOutW = 84;

// Bounds and frame in the EMF header include their right and bottom edges, as this QRect
// constructor does, so nothing is subtracted here, unlike for clip rectangles.
QRect inclusiveRect(const QByteArray& p, qsizetype at) {
    return QRect(QPoint(i32(p, at), i32(p, at + 4)), QPoint(i32(p, at + 8), i32(p, at + 12)));
}

struct Header {
    QRect bounds;
    QRect frame;
    QSize devicePixels;
    QSize deviceMm;
    QString description;
};

// The header is itself the first record, so the walk starts at byte 0 and the header counts in the
// record total. Sizes are in bytes and must be multiples of 4. The caller may pass a Header to
// receive the sheet's measurements.
Contents read(const QByteArray& file, Header* header = nullptr) {
    Contents contents;
    EXPECT_EQ(u32(file, 0), kHeader);
    EXPECT_EQ(u32(file, 40), 0x464D4520u);
    EXPECT_EQ(u32(file, 48), static_cast<quint32>(file.size()));
    if (header) {
        header->bounds = inclusiveRect(file, 8);
        header->frame = inclusiveRect(file, 24);
        header->devicePixels = QSize(i32(file, 72), i32(file, 76));
        header->deviceMm = QSize(i32(file, 80), i32(file, 84));
        header->description = fromUtf16(file, u32(file, 64), u32(file, 60));
    }
    ObjectTable objects;
    // Handle 0 stands for the metafile itself. It is entered and marked as selected so that a file
    // reusing 0 is caught and the removal after the walk succeeds. The handle count includes it,
    // but objectsCreated leaves it out.
    objects.create(0); // the metafile itself
    objects.select(0);
    int align = 0;
    qsizetype at = 0;
    while (at + 8 <= file.size()) {
        const quint32 size = u32(file, at + 4);
        if (size < 8 || size % 4 != 0 || at + qsizetype(size) > file.size()) {
            ADD_FAILURE() << "bad record size " << size << " at " << at;
            return contents;
        }
        const Record record{u32(file, at), file.mid(at + 8, size - 8)};
        // Offsets stored inside a record count from its start, so text and bitmap records are read
        // from the whole record instead of params.
        const QByteArray whole = file.mid(at, size);
        contents.records.push_back(record);
        at += size;
        const QByteArray& p = record.params;
        switch (record.type) {
        case kCreateFont:
            // Unlike WMF, an EMF create record names its own handle.
            objects.create(static_cast<int>(u32(p, 0)));
            contents.charsets.push_back(static_cast<quint8>(p[4 + 23]));
            contents.faces << QString::fromUtf16(
                reinterpret_cast<const char16_t*>(p.constData() + 4 + 28));
            break;
        case kCreatePen:
        case kCreateBrush:
            objects.create(static_cast<int>(u32(p, 0)));
            break;
        case kSelectObject:
            objects.select(static_cast<int>(u32(p, 0)));
            break;
        case kDeleteObject:
            objects.remove(static_cast<int>(u32(p, 0)));
            break;
        case kSetTextAlign:
            align = static_cast<int>(u32(p, 0));
            break;
        case kExtTextOutW: {
            const quint32 chars = u32(whole, 44);
            const quint32 offString = u32(whole, 48);
            const quint32 offDx = u32(whole, 72);
            // A failed expectation does not stop the test, so the loop tests the limit again for
            // each advance before reading it.
            EXPECT_LE(offDx + chars * 4, size);
            std::vector<int> advances;
            for (quint32 i = 0; i < chars && offDx + 4 * i + 4 <= size; ++i)
                advances.push_back(i32(whole, offDx + 4 * i));
            contents.texts.push_back({fromUtf16(whole, offString, chars),
                                      QPoint(i32(whole, 36), i32(whole, 40)), align,
                                      QRect(QPoint(i32(whole, 56), i32(whole, 60)),
                                            QPoint(i32(whole, 64) - 1, i32(whole, 68) - 1)),
                                      advances});
            break;
        }
        case kStretchDiBits: {
            contents.pictures.push_back(
                QRect(i32(whole, 24), i32(whole, 28), i32(whole, 72), i32(whole, 76)));
            const quint32 offBmi = u32(whole, 48), cbBmi = u32(whole, 52);
            const quint32 offBits = u32(whole, 56), cbBits = u32(whole, 60);
            // The header must touch the pixel rows, since both are cut out as one block. That
            // gives the bitmap the same layout as in the WMF and lets topLeftPixel read either.
            EXPECT_EQ(offBmi + cbBmi, offBits);
            EXPECT_LE(offBits + cbBits, size);
            contents.bitmaps.push_back(whole.mid(offBmi, cbBmi + cbBits));
            break;
        }
        default:
            break;
        }
        if (record.type == kEof)
            break;
    }
    objects.remove(0);
    EXPECT_EQ(at, file.size()) << "the records do not add up to the file";
    EXPECT_EQ(contents.records.back().type, kEof);
    EXPECT_EQ(u32(file, 52), contents.records.size()) << "record count";
    EXPECT_EQ(u16(file, 56), objects.highest() + 1) << "handle count";
    EXPECT_TRUE(objects.empty()) << "objects left undeleted";
    contents.objectsCreated = objects.created() - 1;
    return contents;
}
} // namespace Emf

QStringList textsOf(const Contents& contents) {
    QStringList texts;
    for (const DrawnText& text : contents.texts)
        texts << text.text;
    return texts;
}

QStringList sampleTextsOfPage(int page) {
    QStringList texts;
    const ReportDocument report = ExportSample::report();
    for (const Primitive& primitive : report.pages().pages[page].primitives)
        if (const auto* text = std::get_if<TextRun>(&primitive))
            texts << text->text;
    return texts;
}

// The pixel at the top left of a 24-bit DIB (its last row), as a colour.
QColor topLeftPixel(const QByteArray& dib) {
    const int width = i32(dib, 4), height = i32(dib, 8);
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const qsizetype at = 40 + qsizetype(height - 1) * rowBytes;
    return QColor(static_cast<quint8>(dib[at + 2]), static_cast<quint8>(dib[at + 1]),
                  static_cast<quint8>(dib[at]));
}

// Wraps a single run in a one-page report, so whatever text comes back must stem from that run.
ReportDocument oneRun(const TextRun& run) {
    PreparedReport pages;
    pages.pages.push_back(PreparedPage{{run}});
    return ReportDocument(QStringLiteral("Tek"), 767, pages);
}

// Every font made asks for the Turkish character set and the report's face.
void expectTurkishFonts(const Contents& contents) {
    // Without this a file that makes no font at all would pass the loop below.
    ASSERT_FALSE(contents.charsets.empty());
    for (std::size_t i = 0; i < contents.charsets.size(); ++i) {
        EXPECT_EQ(contents.charsets[i], 162);
        EXPECT_EQ(contents.faces[int(i)], ReportFonts::family());
    }
}

// The adding up itself is checked inside Wmf::read; this test looks at the sheet's rectangle and
// scale in the placeable header.
TEST(WmfExportTest, EachSheetIsAPlaceableMetafileOfTheSheetsSizeWhoseRecordsAddUp) {
    const ReportDocument report = ExportSample::report();
    for (int page = 0; page < report.pageCount(); ++page) {
        const QByteArray file = WmfExport::page(report, page);
        // An A4 sheet in tenths of a millimetre, 254 of them to the inch.
        EXPECT_EQ(i16(file, 6), 0);
        EXPECT_EQ(i16(file, 8), 0);
        EXPECT_EQ(i16(file, 10), 2100);
        EXPECT_EQ(i16(file, 12), 2970);
        EXPECT_EQ(u16(file, 14), 254);
        const Contents contents = Wmf::read(file);
        EXPECT_GT(contents.objectsCreated, 0);
    }
}

TEST(WmfExportTest, FontsAreTurkishAndTextsComeBackInTheTurkishCodePage) {
    const ReportDocument report = ExportSample::report();
    for (int page = 0; page < report.pageCount(); ++page) {
        const Contents contents = Wmf::read(WmfExport::page(report, page));
        QStringList expected = sampleTextsOfPage(page);
        // Letters the code page lacks become question marks.
        expected.replaceInStrings(QStringLiteral("Ω"), QStringLiteral("?"));
        // The emoji is two UTF-16 units but must come out as one question mark, not two.
        expected.replaceInStrings(QStringLiteral("😀"), QStringLiteral("?"));
        EXPECT_EQ(textsOf(contents), expected) << "page " << page;
        expectTurkishFonts(contents);
    }
}

TEST(EmfExportTest, TheHeaderDescribesTheSheetAndTheRecordsAddUp) {
    const ReportDocument report = ExportSample::report();
    for (int page = 0; page < report.pageCount(); ++page) {
        Emf::Header header;
        const Contents contents = Emf::read(EmfExport::page(report, page), &header);
        // Bounds count tenths of a millimetre and the frame hundredths. Both include their last
        // unit, so 2100 becomes 2099 and 21000 becomes 20999.
        EXPECT_EQ(header.bounds, QRect(QPoint(0, 0), QPoint(2099, 2969)));
        EXPECT_EQ(header.frame, QRect(QPoint(0, 0), QPoint(20999, 29699)));
        EXPECT_EQ(header.devicePixels, QSize(2100, 2970));
        EXPECT_EQ(header.deviceMm, QSize(210, 297));
        // The description holds two strings, each closed by a null, with one more null to end the
        // list: 8 + 1 + 11 + 2 = 22 units.
        EXPECT_EQ(header.description, QStringLiteral("Vardelon") + QChar(0) +
                                          QStringLiteral("TOM Listesi") + QChar(0) + QChar(0));
        EXPECT_GT(contents.objectsCreated, 0);
    }
}

TEST(EmfExportTest, FontsAreTurkishAndEveryLetterComesBackExactly) {
    const ReportDocument report = ExportSample::report();
    for (int page = 0; page < report.pageCount(); ++page) {
        const Contents contents = Emf::read(EmfExport::page(report, page));
        EXPECT_EQ(textsOf(contents), sampleTextsOfPage(page)) << "page " << page;
        expectTurkishFonts(contents);
    }
}

// Page index 1 is the sheet that carries both pictures, the logo first. The bitmaps keep their own
// size, 40 by 20 for the logo, and the record stretches them to the box of 200 by 100.
TEST(MetafileExportTest, PicturesAreTwentyFourBitBitmapsWhereTheyArePlaced) {
    const ReportDocument report = ExportSample::report();
    for (const Contents& contents :
         {Wmf::read(WmfExport::page(report, 1)), Emf::read(EmfExport::page(report, 1))}) {
        ASSERT_EQ(contents.pictures.size(), 2u);
        EXPECT_EQ(contents.pictures[0], QRect(100, 100, 200, 100));
        EXPECT_EQ(contents.pictures[1], QRect(1500, 600, 300, 300));
        const QByteArray& logo = contents.bitmaps[0];
        EXPECT_EQ(u32(logo, 0), 40u);
        EXPECT_EQ(i32(logo, 4), 40);
        EXPECT_EQ(i32(logo, 8), 20);
        EXPECT_EQ(u16(logo, 14), 24);
        EXPECT_EQ(topLeftPixel(logo), ExportSample::logo().pixelColor(0, 0));
        EXPECT_EQ(topLeftPixel(contents.bitmaps[1]), ExportSample::photo().pixelColor(0, 0));
    }
}

// The anchor moves with the alignment: the box's left edge at 300, its right edge at 300 + 600 =
// 900, or its middle at 300 + 300 = 600. The y of 400 is the box's top, and align is compared as a
// whole, so a baseline flag would fail too.
TEST(MetafileTextTest, TextsAreAnchoredByTheirAlignmentAndClippedToTheirBox) {
    constexpr int kLeft = 0, kRight = 2, kCentre = 6;
    const QRect box(300, 400, 600, 80);
    const struct {
        int alignment;
        int align;
        int x;
    } cases[] = {
        {Qt::AlignLeft | Qt::AlignTop, kLeft, 300},
        {Qt::AlignRight | Qt::AlignTop, kRight, 900},
        {Qt::AlignHCenter | Qt::AlignTop, kCentre, 600},
    };
    for (const auto& c : cases) {
        const TextRun run{QStringLiteral("Işıl"),
                          box,
                          FontSpec{ReportFonts::family(), 10},
                          Qt::black,
                          c.alignment,
                          {}};
        for (const Contents& contents : {Wmf::read(WmfExport::page(oneRun(run), 0)),
                                         Emf::read(EmfExport::page(oneRun(run), 0))}) {
            ASSERT_EQ(contents.texts.size(), 1u);
            const DrawnText& text = contents.texts[0];
            EXPECT_EQ(text.align, c.align) << c.alignment;
            EXPECT_EQ(text.at, QPoint(c.x, 400)) << c.alignment;
            EXPECT_EQ(text.clip, box);
        }
    }
}

TEST(MetafileTextTest, WrappedAndCentredTextsKeepTheirPlaceInTheBox) {
    const QString text = QStringLiteral("Ağaoğlu Şükrü İsmail Işık Çiğdem Öztürk Zeynep Ünal");
    const QRect box(100, 100, 300, 400);
    const TextRun wrapped{text,
                          box,
                          FontSpec{ReportFonts::family(), 10},
                          Qt::black,
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                          {}};
    const Contents contents = Emf::read(EmfExport::page(oneRun(wrapped), 0));
    ASSERT_GT(contents.texts.size(), 1u);
    // Joining the lines with single spaces gives back the text, so lines break at spaces and no
    // word is lost, split or repeated.
    EXPECT_EQ(textsOf(contents).join(QLatin1Char(' ')), text);
    for (std::size_t i = 1; i < contents.texts.size(); ++i)
        EXPECT_GT(contents.texts[i].at.y(), contents.texts[i - 1].at.y());
    // Centred on the box's middle: as much room above the first line as below the last.
    const int above = contents.texts.front().at.y() - box.top();
    const int lineHeight = contents.texts[1].at.y() - contents.texts[0].at.y();
    // QRect::bottom() is the last row inside the box, 499 here, so 1 is added to reach the edge at
    // 500. The last line's height is taken from the distance between the first two; the tolerance
    // of 2 leaves room for rounding.
    const int below = box.bottom() + 1 - (contents.texts.back().at.y() + lineHeight);
    EXPECT_GT(above, 0);
    EXPECT_NEAR(above, below, 2);

    TextRun lines = wrapped;
    lines.text = QStringLiteral("Birinci satır\nİkinci satır");
    // Replacing the alignment also drops word wrap, so the line break in the text is what splits
    // it.
    lines.alignment = Qt::AlignLeft | Qt::AlignTop;
    EXPECT_EQ(textsOf(Wmf::read(WmfExport::page(oneRun(lines), 0))),
              (QStringList{QStringLiteral("Birinci satır"), QStringLiteral("İkinci satır")}));
}

TEST(MetafileTextTest, EnhancedMetafileTextsCarryTheAdvancesTheEngineMeasured) {
    const FontSpec font{ReportFonts::family(), 9, true};
    // The engine measures on a device of one pixel per unit: 254 dots to the inch.
    QImage device(1, 1, QImage::Format_ARGB32);
    // 10000 dots per metre times 0.0254 metres per inch is 254 dots per inch, so a measured pixel
    // equals a tenth of a millimetre.
    device.setDotsPerMeterX(10000);
    device.setDotsPerMeterY(10000);
    QFont qfont(font.family);
    qfont.setPointSizeF(font.pointSize);
    qfont.setBold(true);
    const QFontMetricsF metrics(qfont, &device);
    for (const QString& name : ExportSample::names()) {
        const TextRun run{name, QRect(0, 0, 1500, 50), font, Qt::black, Qt::AlignLeft, {}};
        const Contents contents = Emf::read(EmfExport::page(oneRun(run), 0));
        ASSERT_EQ(contents.texts.size(), 1u);
        const std::vector<int>& advances = contents.texts[0].advances;
        // There is one advance for each UTF-16 unit, so the emoji's pair takes two entries. The
        // sum may differ from the measured width by 2 units, because advances are whole numbers.
        ASSERT_EQ(advances.size(), static_cast<std::size_t>(name.size())) << name.toStdString();
        const int total = std::accumulate(advances.begin(), advances.end(), 0);
        EXPECT_NEAR(total, metrics.horizontalAdvance(name), 2) << name.toStdString();
    }
}

TEST(MetafileExportTest, EachSheetGoesToItsOwnFileNumberedFromTheSecond) {
    const struct {
        ExportFormat format;
        const char* extension;
    } cases[] = {{ExportFormat::Wmf, "wmf"}, {ExportFormat::Emf, "emf"}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Günlük Rapor.%1").arg(c.extension));
        // A sheet written before is replaced.
        QFile earlier(dir.filePath(QStringLiteral("Günlük Rapor_2.%1").arg(c.extension)));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly) && earlier.write("eski") == 4);
        earlier.close();
        const ExportOutcome outcome = ReportExporter::write(ExportSample::report(), c.format, path);
        ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
        const QStringList expected{
            path, dir.filePath(QStringLiteral("Günlük Rapor_2.%1").arg(c.extension)),
            dir.filePath(QStringLiteral("Günlük Rapor_3.%1").arg(c.extension))};
        EXPECT_EQ(outcome.files, expected);
        for (int page = 0; page < ExportSample::kPages; ++page) {
            QFile file(expected[page]);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << expected[page].toStdString();
            const QByteArray bytes = file.readAll();
            // The expected bytes come from a second, newly built report, so a page's output must
            // depend on nothing but the report: a time stamp in it would break this.
            const QByteArray own = c.format == ExportFormat::Wmf
                                       ? WmfExport::page(ExportSample::report(), page)
                                       : EmfExport::page(ExportSample::report(), page);
            EXPECT_EQ(bytes, own) << expected[page].toStdString();
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), ExportSample::kPages);
    }
}

// The first two sheets can be written before the third fails, so an empty file list shows that
// they were removed again. The blocking folder does not appear, as only files are listed. The
// message names the sheet that failed, not the path asked for.
TEST(MetafileExportTest, AFailedSheetTakesBackTheSheetsWrittenBeforeIt) {
    QTemporaryDir dir;
    // The third sheet's name is taken by a folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("rapor_3.wmf")));
    const QString path = dir.filePath(QStringLiteral("rapor.wmf"));
    const ExportOutcome outcome =
        ReportExporter::write(ExportSample::report(), ExportFormat::Wmf, path);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(
        outcome.error,
        QStringLiteral("Dosya yazılamadı: %1").arg(dir.filePath(QStringLiteral("rapor_3.wmf"))));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

// Pages count from 0 while file numbers count from 1, so page 9 becomes _10. A dot in a folder's
// name is no extension, and a "%1" in the path must survive, which it would not if the path served
// as a pattern for QString::arg.
TEST(MetafileExportTest, PageFilesAreNumberedBeforeTheExtensionOfTheFileName) {
    const struct {
        const char* path;
        int page;
        const char* name;
    } cases[] = {
        {"/tmp/rapor.wmf", 0, "/tmp/rapor.wmf"},
        {"/tmp/rapor.wmf", 1, "/tmp/rapor_2.wmf"},
        {"/tmp/a.b/rapor.emf", 9, "/tmp/a.b/rapor_10.emf"},
        {"/tmp/a.b/rapor", 2, "/tmp/a.b/rapor_3"},
        {"/tmp/%1 rapor.emf", 1, "/tmp/%1 rapor_2.emf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExportFiles::pageName(QString::fromUtf8(c.path), c.page),
                  QString::fromUtf8(c.name))
            << c.path;
}

} // namespace
