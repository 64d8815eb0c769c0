/*
 * Prepared reports are turned into bytes and files and read back, to show that sound ones return
 * equal and damaged ones are refused. Damage is applied at two depths. Changes to a finished file
 * must be caught whatever byte they hit, while bodies built by hand with ByteWriter, or altered
 * after encoding, go through ReportFile::wrap, whose right checksum lets them reach the decoder.
 * Refusals are paired with a sound counterpart that must be accepted, so that a reader refusing
 * everything would fail. The fixture gives each test its own temporary folder.
 */
#include "reporting/ReportFile.h"
#include "SampleReport.h"
#include "TestLayout.h"
#include "reporting/ByteWriter.h"
#include "reporting/ExportFormat.h"
#include "reporting/PreparedReportEncoder.h"
#include "reporting/ReportExporter.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

// Letters such as ş, ğ, ı and İ lie outside Latin-1, so storing one byte per character would lose
// them.
const QStringList turkishNames = {QStringLiteral("Şükrü Çağlayan ığüşöç İĞÜŞÖÇ"),
                                  QStringLiteral("Gülşen Öztürk")};

// The text must match the reader's message to the letter, including the path as it was passed in.
QString refusalOf(const QString& path) {
    return QStringLiteral("'%1' bir Vardelon rapor dosyası değil ya da bozuk.").arg(path);
}

class ReportFileTest : public ::testing::Test {
protected:
    // Builds a path and creates nothing, so tests can also use it for files that must not exist.
    QString file(const QString& name = QStringLiteral("rapor.mrp")) const {
        return folder.filePath(name);
    }
    // Opening for writing empties an earlier file of the same name, so repeated calls can share
    // one. The bytes are flushed when the local file object closes on return, before the caller
    // reads them.
    QString save(const QByteArray& bytes, const QString& name = QStringLiteral("x.mrp")) const {
        QFile out(file(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }
    // Refused when read from disk, with the message naming the file.
    void expectRefused(const QByteArray& bytes, const char* what) const {
        const QString path = save(bytes);
        QString error;
        EXPECT_FALSE(ReportFile::read(path, &error)) << what;
        EXPECT_EQ(error, refusalOf(path)) << what;
    }
    // The folder and its files are removed with the fixture object, which is new for every test.
    QTemporaryDir folder;
};

TEST_F(ReportFileTest, ReportsComeBackEqualToWhatWasWritten) {
    PreparedReport turned = SampleReport::pages(turkishNames, PageSetup::a4Landscape());
    turned.setup.setMargins(12.5, 7, 3.25, 20);
    PreparedReport odd = SampleReport::pages({QString(), QStringLiteral("a\nb\tc")},
                                             PageSetup(100, 100).setMargins(0, 0, 0, 0), false);
    // A surrogate without its partner has no valid UTF-8 form, so this text comes back equal only
    // if its UTF-16 units are kept. std::get throws if the first primitive is not a text, so the
    // sample has to begin with one.
    std::get<TextRun>(odd.pages[0].primitives[0]).text = QString(QChar(0xD800)); // lone surrogate
    // A picture without an image has no pixels to encode and must still come back as a picture
    // run.
    odd.pages[1].primitives.push_back(PictureRun{{0, 0, 10, 10}, QImage(), {}});
    // The pixels are indexes into a colour table: fill(1) picks the second entry, (200, 100, 0),
    // for all six.
    QImage indexed(3, 2, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(1, 2, 3), qRgb(200, 100, 0)});
    indexed.fill(1);
    odd.pages[1].primitives.push_back(PictureRun{{0, 0, 10, 10}, indexed, {}});
    PreparedReport empty;

    const struct {
        const char* name;
        // The cases refer to the reports above instead of copying them, so those must be declared
        // first and outlive the loop.
        const PreparedReport& report;
    } cases[] = {{"every primitive, Turkish text, a picture, landscape", turned},
                 {"empty texts, control characters, no picture, odd images", odd},
                 {"no pages", empty}};
    for (const auto& c : cases) {
        const ReportDocument document(QStringLiteral("Rapor"), ReportDocument::kDefaultTag,
                                      c.report);
        // All cases write to the same path, so from the second one on an existing file has to be
        // replaced completely.
        const ExportOutcome outcome =
            ReportExporter::write(document, ExportFormat::ReportFile, file());
        ASSERT_TRUE(outcome.ok) << c.name << ": " << qPrintable(outcome.error);
        EXPECT_EQ(outcome.files, QStringList{file()}) << c.name;
        QString error;
        const std::optional<PreparedReport> read = ReportFile::read(file(), &error);
        ASSERT_TRUE(read) << c.name << ": " << qPrintable(error);
        EXPECT_EQ(*read, c.report) << c.name;
        EXPECT_EQ(read->setup.isLandscape(), c.report.setup.isLandscape()) << c.name;
    }
}

TEST_F(ReportFileTest, TruncatedAlteredForeignAndNewerFilesAreRefusedWithTheMessage) {
    const PreparedReport report = SampleReport::pages({QStringLiteral("Ağ")}, testPage());
    const QByteArray whole = ReportFile::toBytes(report);
    // The undamaged bytes must be accepted first, or the refusals below would prove nothing.
    ASSERT_TRUE(ReportFile::fromBytes(whole));

    // Every shorter length is tried, from no bytes at all to one byte less than the whole.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(ReportFile::fromBytes(whole.left(length))) << "cut at " << length;
    for (qsizetype at = 0; at < whole.size(); ++at) {
        QByteArray altered = whole;
        // One bit changes in each byte, and its position moves along: byte 10 gets bit 2 flipped,
        // since 10 % 8 is 2. Exclusive or makes the byte differ for certain.
        altered[at] = char(altered[at] ^ (1 << (at % 8)));
        EXPECT_FALSE(ReportFile::fromBytes(altered)) << "bit flipped at " << at;
    }

    const QByteArray body = PreparedReportEncoder::encode(report);
    // From here the bytes go through a file on disk, which checks the wording of the refusal as
    // well as the refusal.
    expectRefused({}, "empty file");
    expectRefused(whole.left(whole.size() / 2), "half a file");
    expectRefused(whole + 'x', "a byte too many");
    expectRefused(QByteArray("Vardelon rapor dosyası değil\n"), "a text file");
    expectRefused(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"), "a PNG header");
    expectRefused(ReportFile::wrap(body, ReportFile::kVersion + 1), "a newer version");
    // The same body under the current version is accepted, so the version number alone caused the
    // refusal before it.
    EXPECT_TRUE(ReportFile::fromBytes(ReportFile::wrap(body)));
}

TEST_F(ReportFileTest, RandomBytesAreRefused) {
    // A fixed seed gives the same bytes on every run, so a failing run number can be repeated.
    // Lengths go from 0 to 511.
    std::mt19937 random(17);
    for (int run = 0; run < 200; ++run) {
        QByteArray bytes(qsizetype(random() % 512), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random());
        EXPECT_FALSE(ReportFile::fromBytes(bytes)) << "run " << run;
    }
}

TEST_F(ReportFileTest, AMissingFileNamesTheFileAndAnUnwritableFolderFailsInTurkish) {
    QString error;
    EXPECT_FALSE(ReportFile::read(file(QStringLiteral("yok.mrp")), &error));
    // Only the beginning is compared, which leaves room for a reason after the path.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Rapor dosyası açılamadı: ") +
                                 file(QStringLiteral("yok.mrp"))))
        << qPrintable(error);

    // The folder "yok" was never created, so opening the file fails whatever rights the user has.
    const QString unwritable = file(QStringLiteral("yok/rapor.mrp"));
    const ExportOutcome outcome = ReportFile::write(PreparedReport{}, unwritable);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.startsWith(QStringLiteral("Dosya yazılamadı: ") + unwritable))
        << qPrintable(outcome.error);
    EXPECT_FALSE(QFile::exists(unwritable));
}

// Bodies with a right checksum but wrong insides: each must be refused by the
// decoder's own checks, never read past its end nor allocated for.
TEST_F(ReportFileTest, BodiesWithImpossibleCountsOrValuesAreRefused) {
    // Six numbers describe the sheet: its width, its height of 100 and four margins of 0. Only the
    // width can be varied.
    const auto setup = [](ByteWriter& out, double width = 100) {
        for (double mm : {width, 100.0, 0.0, 0.0, 0.0, 0.0})
            out.f64(mm);
    };
    // Writes a font table with a single entry, so 0 is the one valid font index in these bodies.
    const auto font = [](ByteWriter& out, double points = 10, quint8 style = 0) {
        out.u32(1);
        out.string(QStringLiteral("Tahoma"));
        out.f64(points);
        out.u8(style);
    };
    // One page of one primitive with the given tag, band and row; `fields` adds the rest.
    const auto onePage = [](ByteWriter& out, quint8 tag, quint8 band, qint32 row) {
        out.u32(1);
        out.u32(1);
        out.u8(tag);
        out.u8(band);
        out.i32(row);
    };
    // The fields follow in the order the decoder reads them, and the defaults make a valid text.
    const auto text = [](ByteWriter& out, quint32 fontIndex = 0, int alignment = 0,
                         quint8 colourFlag = 1) {
        out.string(QStringLiteral("x"));
        for (int edge : {0, 0, 9, 9})
            out.i32(edge);
        out.u32(fontIndex);
        out.u8(colourFlag);
        // Colour components follow only when the flag is 1: 4 * 1 writes four of them, while the
        // flags 0 and 2 write none.
        for (int component = 0; component < 4 * int(colourFlag == 1); ++component)
            out.u16(0);
        out.i32(alignment);
    };
    // The sound body that the broken ones are measured against: sheet, fonts, then one page with
    // one text.
    const auto good = [&](ByteWriter& out) {
        setup(out);
        font(out);
        onePage(out, 0, 0, 0);
        text(out);
    };
    // Format and width are given apart from the PNG, so a case can make them contradict it, such
    // as a width of 2 for a PNG one pixel wide. The height is fixed at 1.
    const auto picture = [&](ByteWriter& out, quint8 format, qint32 width, QByteArray png) {
        setup(out);
        font(out);
        onePage(out, 3, 0, 0);
        for (int edge : {0, 0, 9, 9})
            out.i32(edge);
        out.u8(format);
        out.i32(width);
        out.i32(1);
        out.u32(quint32(png.size()));
        out.bytes(png);
    };
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::red);
    const QByteArray png = ReportFile::toBytes(
        PreparedReport{PageSetup(100, 100), {PreparedPage{{PictureRun{{}, pixel, {}}}}}});
    // Takes everything from the PNG signature to the end of the file. The goodPicture control
    // below shows that these bytes are accepted as they are.
    const QByteArray pngBytes = png.mid(png.indexOf("\x89PNG"));

    const struct {
        const char* name;
        std::function<void(ByteWriter&)> body;
    } cases[] = {
        {"a page count of four billion",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             // Nothing follows the count of 4294967295, so the decoder has to compare it with what
             // is left before it reserves memory.
             out.u32(std::numeric_limits<quint32>::max());
         }},
        {"a font count the body cannot hold",
         [&](ByteWriter& out) {
             setup(out);
             out.u32(1'000'000);
         }},
        {"a string longer than the body",
         [&](ByteWriter& out) {
             setup(out);
             out.u32(1);
             // The font's name claims 2147483647 units with no byte behind it.
             out.u32(0x7FFF'FFFF);
         }},
        {"a primitive count the page cannot hold",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             out.u32(1);
             out.u32(1000);
         }},
        {"a sheet of no width", [&](ByteWriter& out) { setup(out, 0); }},
        {"a sheet of NaN width",
         [&](ByteWriter& out) { setup(out, std::numeric_limits<double>::quiet_NaN()); }},
        {"a sheet wider than any",
         [&](ByteWriter& out) {
             // The value is finite, so a test for NaN or infinity would let it pass; an upper
             // limit is needed. The rest is complete, with no pages, which leaves the width as the
             // only fault.
             setup(out, 1e300);
             font(out);
             out.u32(0);
         }},
        {"an infinite point size",
         [&](ByteWriter& out) {
             setup(out);
             font(out, std::numeric_limits<double>::infinity());
             out.u32(0);
         }},
        {"unknown style bits",
         [&](ByteWriter& out) {
             setup(out);
             font(out, 10, 4);
             out.u32(0);
         }},
        {"an unknown primitive",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             // Tag 4 comes right after the picture's tag 3.
             onePage(out, 4, 0, 0);
             text(out);
         }},
        {"an unknown band",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             onePage(out, 0, 7, 0);
             text(out);
         }},
        {"a row below 'no row'",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             onePage(out, 0, 0, -2);
             text(out);
         }},
        {"a font index past the table",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             onePage(out, 0, 0, 0);
             // The table holds one font, so index 1 is the first one past its end.
             text(out, 1);
         }},
        {"alignment bits Qt does not know",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             onePage(out, 0, 0, 0);
             text(out, 0, 0x4000'0000);
         }},
        {"a colour neither valid nor invalid",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             onePage(out, 0, 0, 0);
             // Flag 2 is neither of the two known values, and no components are written after it.
             text(out, 0, 0, 2);
         }},
        {"a negative pen",
         [&](ByteWriter& out) {
             setup(out);
             font(out);
             // Tag 1 has its own fields, so they are written out here instead of through text():
             // four coordinates, a colour flag of 0 and the pen, which is the fault.
             onePage(out, 1, 0, 0);
             for (int coordinate : {0, 0, 9, 9})
                 out.i32(coordinate);
             out.u8(0);
             out.i32(-1);
         }},
        {"a picture format Qt does not have",
         [&](ByteWriter& out) { picture(out, QImage::NImageFormats, 1, pngBytes); }},
        {"a picture whose PNG has another size",
         [&](ByteWriter& out) { picture(out, QImage::Format_RGB32, 2, pngBytes); }},
        {"a picture that is no PNG",
         [&](ByteWriter& out) { picture(out, QImage::Format_RGB32, 1, "not a PNG"); }},
        {"bytes after the last page",
         [&](ByteWriter& out) {
             good(out);
             // All that comes before is sound, so the decoder must notice that the body was not
             // used up.
             out.u8(0);
         }},
    };
    // Both helpers must produce accepted bodies, or a mistake in them could be the real cause of
    // the refusals below.
    ByteWriter control;
    good(control);
    ASSERT_TRUE(ReportFile::fromBytes(ReportFile::wrap(control.result())));
    ByteWriter goodPicture;
    picture(goodPicture, QImage::Format_RGB32, 1, pngBytes);
    ASSERT_TRUE(ReportFile::fromBytes(ReportFile::wrap(goodPicture.result())));
    for (const auto& c : cases) {
        ByteWriter out;
        c.body(out);
        EXPECT_FALSE(ReportFile::fromBytes(ReportFile::wrap(out.result()))) << c.name;
    }
}

// The suite's short, repeatable run of what the fuzz target does at length:
// bodies of a real report with bytes changed, behind a right checksum, so that
// the decoder itself meets the damage. Whatever it accepts must survive being
// written and read again unchanged.
TEST_F(ReportFileTest, DamagedBodiesAreRefusedOrReadIntoAReportThatWritesBackTheSame) {
    const QByteArray body =
        PreparedReportEncoder::encode(SampleReport::pages(turkishNames, testPage()));
    std::mt19937 random(2026);
    for (int run = 0; run < 2000; ++run) {
        QByteArray damaged = body;
        // One to four bytes change. A new value may equal the old one, so a damaged body can be
        // identical to the original, and acceptance is therefore no failure in itself.
        for (int change = 1 + int(random() % 4); change > 0; --change)
            damaged[qsizetype(random() % damaged.size())] = char(random());
        const std::optional<PreparedReport> read = ReportFile::fromBytes(ReportFile::wrap(damaged));
        if (read) {
            // Both sides are optionals, so a second reading that is refused counts as unequal and
            // fails too.
            EXPECT_EQ(ReportFile::fromBytes(ReportFile::toBytes(*read)), read) << "run " << run;
        }
    }
}

} // namespace
