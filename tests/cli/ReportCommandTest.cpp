// `vardelon-cli report` on the night tour's database (makeNightTourHome) with
// its probes named: the rows of each kind as JSON and as text, the files it
// writes, the command lines it refuses, and the tour reports beside the audit
// verb's results for the same choices.
#include "NightTourHome.h"
#include "StorageFixture.h"
#include "reporting/ReportFile.h"
#include "storage/TFrZData.h"
#include "support/CliRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using Options = std::vector<const char*>;

// The verb comes first and the options follow in the given order. They are decoded as UTF-8, which
// the Turkish text in the tests needs.
QStringList arguments(const char* verb, const Options& options) {
    QStringList words{QString::fromUtf8(verb)};
    for (const char* option : options)
        words.append(QString::fromUtf8(option));
    return words;
}

// `first` is taken by value, so shared sets such as TheNight stay unchanged. Only pointers are
// copied: a string passed as an option, such as the constData() of a path, must outlive the
// returned list. The order is kept, and some tests count on it by reading the kind from
// options[1].
Options joined(Options first, const Options& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// One row as a line: the band, then the cells separated by "|", a red cell
// marked "!" and a blue one "~", and " _" when a line is drawn below it, " ^"
// above. Trailing empty cells are left out.
std::string rowText(const QJsonObject& row) {
    const QJsonArray cells = row.value(QStringLiteral("cells")).toArray();
    const QJsonArray colours = row.value(QStringLiteral("colours")).toArray();
    EXPECT_EQ(cells.size(), colours.size());
    QStringList texts;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString cell = cells[i].toString();
        const QString colour = colours[i].toString();
        // An empty cell gets no mark whatever its colour, so the trimming below still recognises
        // it as empty. An unexpected colour is written into the text between question marks, which
        // makes the row comparison fail and shows the colour.
        const QString mark = cell.isEmpty() || colour == u"black"_qs ? QString()
                             : colour == u"red"_qs                   ? QStringLiteral("!")
                             : colour == u"blue"_qs                  ? QStringLiteral("~")
                                                                     : u'?' + colour + u'?';
        texts << mark + cell;
    }
    // Only the end is trimmed, so inner empty cells keep their separators and a cell's position
    // can still be read. The cells "", "Kapı", "01.01.2026 02:00:00", "00:02:00", "", "" become
    // "detail:|Kapı|01.01.2026 02:00:00|00:02:00".
    while (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast();
    QString text = row.value(QStringLiteral("band")).toString() + u':' + texts.join(u'|');
    // A row without a drawn line must carry the key with a JSON null. A missing key reads as
    // undefined, which is not null, and fails the last branch.
    const QJsonValue line = row.value(QStringLiteral("line"));
    if (line == QJsonValue(QStringLiteral("below")))
        text += QStringLiteral(" _");
    else if (line == QJsonValue(QStringLiteral("above")))
        text += QStringLiteral(" ^");
    else
        EXPECT_TRUE(line.isNull()) << text.toStdString();
    return text.toStdString();
}

// The rows but the totals.
std::vector<std::string> rowTexts(const QJsonObject& report) {
    std::vector<std::string> rows;
    for (const QJsonValue& row : report.value(QStringLiteral("rows")).toArray())
        if (row.toObject().value(QStringLiteral("band")) != QJsonValue(QStringLiteral("summary")))
            rows.push_back(rowText(row.toObject()));
    return rows;
}

// The keys of the object `key` as the printed text orders them.
QStringList keysInOrder(const QString& printed, const QString& key) {
    // Searches the printed text because a parsed QJsonObject sorts its keys. It needs the form
    // `"key": {` with one blank after the colon, and a flat object with no closing brace inside
    // its values, since the first one found ends the search.
    const qsizetype start = printed.indexOf(u'"' + key + QStringLiteral("\": {"));
    const qsizetype end = printed.indexOf(u'}', start);
    // A quoted string counts as a key only when a colon and a blank follow its closing quote, so
    // values are passed over. Captions that end in a colon themselves, such as "Sıra Hatası:", are
    // captured with it.
    static const QRegularExpression member(QStringLiteral("\"([^\"]+)\": "));
    QStringList keys;
    for (const QRegularExpressionMatch& match : member.globalMatch(printed.mid(start, end - start)))
        keys << match.captured(1);
    return keys.mid(1); // the object's own name first
}

// A file that cannot be opened reads as empty, so the content checks on it fail in the ordinary
// way.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tour reports take whole days. This single day covers a tour that runs past midnight: the
// reports print its period as 31.12.2025 21:50 to 01.01.2026 03:00.
const Options TheNight = {"--from", "31.12.2025", "--to", "31.12.2025", "--tour", "1"};
// For the guard, checkpoint and event reports, which accept a time of day. The tour kinds refuse
// one.
const Options TheNightsHours = {"--from", "31.12.2025 21:00:00", "--to", "01.01.2026 03:00:00"};

// The night tour's database with the probes 7 "Ana Kapı", 8 "Depo Kalemi" and
// 9 "Yedek" defined and the company named "Güven AŞ".
class ReportCommandTest : public ::testing::Test {
public:
    // A connection of the test's own to the database.
    static SideConnection side() {
        // Each call opens a new connection. Used as `side().exec(...)`, it is gone at the end of
        // the statement, so none is left open while the CLI runs. It is public because
        // StoredPicks, which is not part of the fixture, needs it.
        return SideConnection(home->path() + QStringLiteral("/Veri/") + MainDbName);
    }

protected:
    // Runs once for the whole suite, so its tests share one home and one database. A test that
    // changes the database has to restore it, which StoredPicks does for SEC. The database must be
    // made before the INSERTs below.
    static void SetUpTestSuite() {
        home = std::make_unique<QTemporaryDir>();
        makeNightTourHome(home->path());
        QFile ini(home->filePath(QStringLiteral("Vardelon2.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // A hex escape takes in every hex digit that follows it. \xFC ends here because "v" is not
        // one; a letter from a to f in that place would need the literal to be split.
        ini.write("[SETUP]\r\nFIRMA=G\xFCven A\xDE\r\n"); // Windows-1254
        ini.close();
        for (const char* sql : {"INSERT INTO VARDELON (SNO, AD) VALUES (7, 'Ana Kapı')",
                                "INSERT INTO VARDELON (SNO, AD) VALUES (8, 'Depo Kalemi')",
                                "INSERT INTO VARDELON (SNO, AD) VALUES (9, 'Yedek')"})
            ASSERT_EQ(side().exec(QString::fromUtf8(sql)), QString()) << sql;
    }
    // Removes the folder when the suite ends instead of leaving it to the destruction of static
    // objects at program exit.
    static void TearDownTestSuite() { home.reset(); }

    static CliRun run(const char* verb, const Options& options) {
        return runCli(arguments(verb, options), home->path());
    }

    // The verb's JSON object; fails the test on a non-zero exit.
    static QJsonObject json(const char* verb, const Options& options) {
        // Uses EXPECT checks because gtest's ASSERT macros need a function that returns void.
        // After a failed run the caller therefore still gets an object, possibly an empty one, and
        // its own comparisons go on from there.
        const CliRun result = run(verb, joined({"--json"}, options));
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QJsonDocument document = QJsonDocument::fromJson(result.out.toUtf8());
        EXPECT_TRUE(document.isObject()) << result.out.toStdString();
        return document.object();
    }

    static std::unique_ptr<QTemporaryDir> home;
};

std::unique_ptr<QTemporaryDir> ReportCommandTest::home;

// The picks of the selection window for one test; SEC is empty again after it.
class StoredPicks {
public:
    // Each pick is a complete INSERT statement into SEC, run in the given order on a connection of
    // its own.
    explicit StoredPicks(std::initializer_list<const char*> picks) {
        for (const char* pick : picks)
            EXPECT_EQ(ReportCommandTest::side().exec(QString::fromUtf8(pick)), QString()) << pick;
    }
    // Empties the whole table, not just the rows added here. As a destructor it also runs when an
    // ASSERT leaves the test early, so the tests that expect an empty SEC do not depend on the
    // order in which the suite runs.
    ~StoredPicks() { EXPECT_EQ(ReportCommandTest::side().exec(u"DELETE FROM SEC"_qs), QString()); }
    // A copy would empty SEC at its own destruction, while the original is still in use.
    StoredPicks(const StoredPicks&) = delete;
    StoredPicks& operator=(const StoredPicks&) = delete;
};

const QStringList ReadColumns{"Güvenlik Görevlisi", "Kontrol Noktası", "Zaman", "Süre", "Olay"};
// The read columns plus "Açıklama" at index 5, the cell from which patrolsOfReport takes notes and
// error lines.
const QStringList TourColumns{
    "Güvenlik Görevlisi", "Kontrol Noktası", "Zaman", "Süre", "Olay", "Açıklama"};

// One case for each report kind, compared in the compact form of rowText. The intervals can be
// checked by hand against the row above: the checkpoint case goes from 23:40:00 to 02:00:00, which
// gives 02:20:00, and then to 02:03:00, which gives 00:03:00.
TEST_F(ReportCommandTest, EachKindPrintsItsRowsAsJson) {
    const struct {
        Options options;
        const char* title;
        // JSON text that is parsed before the comparison, so neither its spacing nor its key order
        // matters here. The order has its own test, HeaderAndTotalsKeepTheReportsOrder.
        const char* header;
        QStringList columns;
        // Without the totals, which rowTexts leaves out. In the unchecked report a patrol row
        // already holds the first missed point and further ones follow as detail rows: Depo stands
        // beside Mehmet Öz and Çatı is on the next row.
        std::vector<std::string> rows;
        int pages;
    } cases[] = {
        {{"--kind", "guard", "--from", "01.01.2026 01:50:00", "--to", "01.01.2026 02:10:00",
          "--probe", "8"},
         "Güvenlik Görevlisi Raporu",
         R"({"Baslangic": "01.01.2026 01:50", "Bitis": "01.01.2026 02:10",
             "Vardelon": "8 ; Depo Kalemi", "Firma": "Güven AŞ"})",
         ReadColumns,
         {"detail:Mehmet Öz||01.01.2026 01:58:00", "detail:|Kapı|01.01.2026 02:00:00|00:02:00 ^",
          "detail:|Depo|01.01.2026 02:03:00|00:03:00", "detail:|Çatı|01.01.2026 02:06:00|00:03:00"},
         1},
        {joined({"--kind", "checkpoint", "--points", "12"}, TheNightsHours),
         "Kontrol Noktası Raporu",
         R"({"Baslangic": "31.12.2025 21:00", "Bitis": "01.01.2026 03:00",
             "Vardelon": "Hepsi...", "Firma": "Güven AŞ"})",
         {"Kontrol Noktası", "Güvenlik Görevlisi", "Zaman", "Süre"},
         {"detail:Depo|Ayşe Işık|31.12.2025 23:40:00 _",
          "detail:|Ayşe Işık|01.01.2026 02:00:00|02:20:00",
          "detail:|Mehmet Öz|01.01.2026 02:03:00|00:03:00"},
         1},
        {joined({"--kind", "event"}, TheNightsHours),
         "Olay Raporu",
         R"({"Baslangic": "31.12.2025 21:00", "Bitis": "01.01.2026 03:00",
             "Vardelon": "Hepsi...", "Firma": "Güven AŞ"})",
         ReadColumns,
         {"detail:Ayşe Işık|Çatı|01.01.2026 00:20:00 _",
          "detail:||01.01.2026 00:21:00|00:01:00|!Yangın"},
         1},
        {joined({"--kind", "audited", "--probe", "8"}, TheNight),
         "Tur Denetimli Güvenlik Görevlisi Raporu",
         R"({"Baslangic": "31.12.2025 21:50", "Bitis": "01.01.2026 03:00",
             "Vardelon": "8 ; Depo Kalemi", "Tur": "1 ; Gece Turu", "Firma": "Güven AŞ"})",
         TourColumns,
         {"patrol:!Devriyeye Çıkılmamış||31.12.2025 22:00:00 _",
          "detail:|Kapı|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
          "detail:|Depo|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
          "detail:|Çatı|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
          "patrol:Mehmet Öz||01.01.2026 01:58:00 _", "detail:|Kapı|01.01.2026 02:00:00|00:02:00",
          "detail:|Depo|01.01.2026 02:03:00|00:03:00", "detail:|Çatı|01.01.2026 02:06:00|00:03:00"},
         2},
        {joined({"--kind", "errors", "--probe", "8"}, TheNight),
         "Tur Hataları Raporu",
         R"({"Baslangic": "31.12.2025 21:50", "Bitis": "01.01.2026 03:00",
             "Vardelon": "8 ; Depo Kalemi", "Tur": "1 ; Gece Turu", "Firma": "Güven AŞ"})",
         TourColumns,
         // The clean patrol is counted in the totals but not printed.
         {"patrol:!Tura Çıkılmamış||31.12.2025 22:00:00 _",
          "detail:|Kapı|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
          "detail:|Depo|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş",
          "detail:|Çatı|__/__/____ __:__:__|__:__:__||- Kontrol Edilmemiş"},
         2},
        {joined({"--kind", "unchecked"}, TheNight),
         "Kontrol Edilmeyen Noktalar Raporu",
         R"({"Baslangic": "31.12.2025 21:50", "Bitis": "01.01.2026 03:00",
             "Vardelon": "Hepsi...", "Tur": "1 ; Gece Turu", "Firma": "Güven AŞ"})",
         TourColumns,
         {"patrol:Mehmet Öz|Depo|01.01.2026 00:40:00 _", "detail:|Çatı",
          "patrol:Ayşe Işık|Çatı|01.01.2026 01:55:00 _"},
         1},
    };
    for (const auto& c : cases) {
        // Index 1 is the value of --kind, so each case has to begin with that option. The same
        // value is compared with the report's "kind" below.
        SCOPED_TRACE(c.options[1]);
        const QJsonObject report = json("report", c.options);
        EXPECT_EQ(report.value(QStringLiteral("kind")).toString(), QString::fromUtf8(c.options[1]));
        EXPECT_EQ(report.value(QStringLiteral("title")).toString(), QString::fromUtf8(c.title));
        EXPECT_EQ(report.value(QStringLiteral("header")).toObject(),
                  QJsonDocument::fromJson(c.header).object());
        EXPECT_EQ(report.value(QStringLiteral("columns")).toArray(),
                  QJsonArray::fromStringList(c.columns));
        EXPECT_EQ(rowTexts(report), c.rows);
        EXPECT_EQ(report.value(QStringLiteral("pages")).toInt(), c.pages);
    }
}

// A script reads the header and the totals in the report's order, not sorted.
TEST_F(ReportCommandTest, HeaderAndTotalsKeepTheReportsOrder) {
    // Calls run() and not json(), because the printed text is needed: parsing it would lose the
    // order under test.
    const CliRun result =
        run("report", joined({"--json", "--kind", "audited", "--probe", "8"}, TheNight));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Sorted by name, Firma and Tur would come before Vardelon, so this list tells the report's
    // own order from a sorted one.
    EXPECT_EQ(keysInOrder(result.out, QStringLiteral("header")),
              (QStringList{"Baslangic", "Bitis", "Vardelon", "Tur", "Firma"}));
    // The captions must match to the last character. Some end in a colon, some do not, and
    // "Tanımsız Devriye " ends in a blank.
    EXPECT_EQ(
        keysInOrder(result.out, QStringLiteral("summary")),
        (QStringList{"Devriye Başlangıcı Normal:", "Devriye Erken Başlamış", "Devriye Geç Başlamış",
                     "Tanımsız Devriye ", "Devriyeye Çıkılmamış", "Devriye Erken Bitirilmiş",
                     "Devriye Geç Bitirilmiş:", "Kontrol Edilmeyen Nokta:", "Kontrol Edilen Nokta:",
                     "Devriye Dışı Nokta:", "Sıra Hatası:", "Tekrar Kontrol Edilmiş:",
                     "Erken Kontrol:", "Geç Kontrol Edilmiş:"}));
    const QJsonObject summary = QJsonDocument::fromJson(result.out.toUtf8())
                                    .object()
                                    .value(QStringLiteral("summary"))
                                    .toObject();
    // The totals are strings in the JSON, not numbers. For probe 8 there is one patrol that
    // started normally and one that was never made, and the three points of the missing patrol
    // make up the three unchecked ones.
    EXPECT_EQ(summary.value(QStringLiteral("Devriye Başlangıcı Normal:")), QJsonValue("1"));
    EXPECT_EQ(summary.value(QStringLiteral("Devriyeye Çıkılmamış")), QJsonValue("1"));
    EXPECT_EQ(summary.value(QStringLiteral("Kontrol Edilmeyen Nokta:")), QJsonValue("3"));
}

// Empty lines are kept, so an index into the result is the line's position in the output.
QStringList lines(const QString& text) {
    return text.split(u'\n');
}

// Finds the first line that contains the text, or -1. QStringList::indexOf, also used in the text
// test, compares whole lines instead.
qsizetype lineWith(const QStringList& all, const QString& text) {
    for (qsizetype i = 0; i < all.size(); ++i)
        if (all[i].contains(text))
            return i;
    return -1;
}

TEST_F(ReportCommandTest, TextFormShowsTheRowsUnderTheirColumns) {
    const CliRun result = run("report", joined({"--kind", "audited", "--probe", "8"}, TheNight));
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList text = lines(result.out);
    EXPECT_EQ(text.first(), QStringLiteral("Tur Denetimli Güvenlik Görevlisi Raporu"));
    // The regular expression has to match a whole line and leaves the number of padding blanks
    // open, so a change of column width does not break the check.
    EXPECT_GE(text.indexOf(QRegularExpression(QStringLiteral("^Vardelon +8 ; Depo Kalemi$"))), 0)
        << result.out.toStdString();
    const qsizetype titles = lineWith(text, QStringLiteral("Kontrol Noktası"));
    const qsizetype read = lineWith(text, QStringLiteral("01.01.2026 02:03:00"));
    // Both positions are used as indexes below, so the test must stop here when one was not found.
    // Requiring `read` to come after `titles` also rules out -1 for it.
    ASSERT_GE(titles, 0);
    ASSERT_GT(read, titles) << result.out.toStdString();
    // A read row's guard cell is empty: its point still stands under its title.
    EXPECT_EQ(text[read].indexOf(QStringLiteral("Depo")),
              text[titles].indexOf(QStringLiteral("Kontrol Noktası")));
    // The columns line up when the cell and its title begin at the same character position in
    // their lines.
    EXPECT_EQ(text[read].indexOf(QStringLiteral("01.01.2026")),
              text[titles].indexOf(QStringLiteral("Zaman")));
    // The totals follow the rows. The count of 3 below matches Mehmet Öz's reads at Kapı, Depo and
    // Çatı.
    const qsizetype totals = text.indexOf(QStringLiteral("TOPLAMLAR"));
    EXPECT_GT(totals, read);
    EXPECT_GT(text.indexOf(QRegularExpression(QStringLiteral("^Kontrol Edilen Nokta: +3$"))),
              totals);
    EXPECT_EQ(result.out.trimmed().split(u'\n').last(), QStringLiteral("Sayfa sayısı: 2"));

    // A message prints on a line of its own, not stretched over the columns.
    const Options noEvents = joined({"--kind", "event", "--probe", "8"}, TheNightsHours);
    // With probe 8 chosen the event report has no events, and its first row carries a message in
    // its first cell. The JSON form supplies the wording, which the text form must then show as a
    // complete line, without padding.
    const QString message = json("report", noEvents)
                                .value(QStringLiteral("rows"))
                                .toArray()
                                .first()
                                .toObject()
                                .value(QStringLiteral("cells"))
                                .toArray()
                                .first()
                                .toString();
    // An empty message would match any blank line of the output and make the last check
    // meaningless.
    ASSERT_FALSE(message.isEmpty());
    const CliRun events = run("report", noEvents);
    EXPECT_TRUE(lines(events.out).contains(message)) << events.out.toStdString();
}

TEST_F(ReportCommandTest, FormatWritesTheWholeReportUnderItsExtension) {
    const Options audited = joined({"--kind", "audited", "--probe", "8"}, TheNight);
    // The page count without an output file is the reference for the formats that record one: the
    // PDF's "/Count 2" and the pages read back from the mrp file.
    const int pages = json("report", audited).value(QStringLiteral("pages")).toInt();
    ASSERT_EQ(pages, 2);
    const struct {
        const char* format;
        const char* file;
        // Receives the content of the written file. The lambdas capture by reference, and the mrp
        // one reads `pages` from the enclosing test.
        std::function<void(const QByteArray&)> check;
    } cases[] = {
        {"pdf", "gece.pdf",
         [&](const QByteArray& bytes) {
             EXPECT_TRUE(bytes.startsWith("%PDF-"));
             EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
             EXPECT_TRUE(bytes.contains("/Count 2"));
         }},
        // Comma text: both pages, to the last line of the totals.
        {"csv", "gece.txt",
         [&](const QByteArray& bytes) {
             // The text starts with the UTF-8 byte order mark and ends its lines with CR LF. The
             // Depo line stops after the interval, so the empty cells behind it leave no trailing
             // commas.
             EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
             EXPECT_TRUE(bytes.contains("Depo,01.01.2026 02:03:00,00:03:00\r\n"));
             EXPECT_TRUE(bytes.contains("Geç Kontrol Edilmiş:,0\r\n"));
         }},
        // A workbook is a zip archive: its central directory closes the file.
        {"xlsx", "gece.xlsx",
         [&](const QByteArray& bytes) {
             // A zip archive opens with a local file header, "PK\3\4". Its end record, "PK\5\6",
             // is 22 bytes long when the archive has no comment, so it must begin exactly 22 bytes
             // before the end of the file.
             EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
             EXPECT_EQ(bytes.right(22).left(4), QByteArray("PK\x05\x06"));
         }},
        {"mrp", "gece.mrp",
         [&](const QByteArray& bytes) {
             // Reads the file back with the program's own loader. The ASSERT below protects the
             // dereference of the optional, but it leaves only this lambda.
             const std::optional<PreparedReport> report = ReportFile::fromBytes(bytes);
             ASSERT_TRUE(report);
             EXPECT_EQ(int(report->pages.size()), pages);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // A new folder for each format, so that the directory listing below can demand exactly one
        // file.
        QTemporaryDir folder;
        const QString written = folder.filePath(QString::fromUtf8(c.file));
        // The name is given with a foreign extension, which the format replaces: gece.dat becomes
        // gece.pdf, and gece.txt for csv. The bytes stay in a named variable because the options
        // hold only a pointer to them.
        const QByteArray chosen = folder.filePath(QStringLiteral("gece.dat")).toUtf8();
        const CliRun result =
            run("report", joined(audited, {"--format", c.format, "-o", chosen.constData()}));
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, QStringLiteral("Yazılan dosya: ") + written + u'\n');
        // One file and no other: neither gece.dat nor a leftover from writing may remain beside
        // the result.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{c.file});
        c.check(fileBytes(written));
    }

    // With --json the object names the files as well.
    QTemporaryDir folder;
    // A name without an extension gets the format's own added, so gece becomes gece.mrp.
    const QByteArray chosen = folder.filePath(QStringLiteral("gece")).toUtf8();
    const QJsonObject report =
        json("report", joined(audited, {"--format", "mrp", "-o", chosen.constData()}));
    EXPECT_EQ(report.value(QStringLiteral("files")).toArray(),
              QJsonArray{folder.filePath(QStringLiteral("gece.mrp"))});
    EXPECT_EQ(report.value(QStringLiteral("pages")).toInt(), pages);
}

// Each failure says why, prints nothing on stdout and leaves no file behind.
TEST_F(ReportCommandTest, FailuresEndWithTheirMessageAndWriteNothing) {
    // The two --selected cases need SEC to be empty, which holds because StoredPicks clears it
    // after each use. The last case is a valid report whose target lies in the folder "yok", which
    // does not exist, so the failure comes from the writing.
    const struct {
        Options options;
        const char* message;
        const char* file; // under the test's folder
    } cases[] = {
        {joined({"--kind", "audited", "--from", "31.12.2025", "--to", "31.12.2025"},
                {"--tour", "9"}),
         "9 numaralı tur bulunamadı.", "rapor"},
        {joined({"--kind", "guard", "--probe", "5"}, TheNightsHours),
         "5 numaralı Vardelon tanımlı değil.", "rapor"},
        {joined({"--kind", "guard", "--selected"}, TheNightsHours),
         "Seçilenler raporlanamaz: seçilmiş güvenlik görevlisi yok.", "rapor"},
        {joined({"--kind", "checkpoint", "--selected"}, TheNightsHours),
         "Seçilenler raporlanamaz: seçilmiş kontrol noktası yok.", "rapor"},
        {{"--kind", "guard", "--from", "01.06.2030", "--to", "02.06.2030 12:00:00"},
         "Dosya Arama: Girilen tarihlere ait devriye dosyası bulunamadı.",
         "rapor"},
        {{"--kind", "unchecked", "--from", "01.06.2030", "--to", "01.06.2030", "--tour", "1"},
         "Dosya Arama: Girilen tarihlere ait devriye dosyası bulunamadı.",
         "rapor"},
        {joined({"--kind", "audited", "--probe", "8"}, TheNight),
         "Dosya yazılamadı: ", "yok/rapor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        QTemporaryDir folder;
        const QByteArray file = folder.filePath(QString::fromUtf8(c.file)).toUtf8();
        // A failure looks the same with and without --json: plain text on stderr and no JSON
        // object on stdout.
        for (const bool json : {false, true}) {
            Options options = joined(c.options, {"--format", "pdf", "-o", file.constData()});
            if (json)
                options.insert(options.begin(), "--json");
            const CliRun result = run("report", options);
            // Exit code 1 means that a well-formed command could not be carried out. Mistakes in
            // the command line itself end with 2, as ReportCommandArguments checks.
            EXPECT_EQ(result.exitCode, 1);
            // Compares the beginning only, since a message such as "Dosya yazılamadı: " continues
            // with details that are not fixed here.
            EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.message)))
                << result.err.toStdString();
            EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
            // Holds for the last case too: the missing folder "yok" must not be created on the way
            // to the failure.
            EXPECT_TRUE(QDir(folder.path()).isEmpty());
        }
    }
}

// --selected takes the picks of the kind's own TIP from SEC; --guards and
// --points select the same without touching SEC.
TEST_F(ReportCommandTest, SelectionsNarrowTheReportWithoutTouchingTheStoredPicks) {
    const auto rowsOf = [](const char* kind, const Options& selection) {
        return rowTexts(
            json("report", joined(joined({"--kind", kind}, TheNightsHours), selection)));
    };
    {
        // TIP 1 marks a picked guard and TIP 2 a picked checkpoint. The enclosing block makes
        // these picks disappear before `guardsOnly` is stored further down, where no checkpoint
        // may be left in SEC.
        const StoredPicks picks{
            "INSERT INTO SEC (KAYITNO, SNO, ISIM, TIP) VALUES (6, 6, 'Mehmet Öz', 1)",
            "INSERT INTO SEC (KAYITNO, SNO, ISIM, TIP) VALUES (12, 12, 'Depo', 2)"};
        const QString picksQuery = QStringLiteral("SELECT SNO FROM SEC ORDER BY OTOSIRA");
        // The picks as they were stored, in OTOSIRA order, to be compared again after the reports
        // have run.
        const QVariantList stored = side().column(picksQuery);
        const struct {
            const char* kind;
            Options listed;
            const char* leftOut; // a subject not picked
        } cases[] = {
            {"guard", {"--guards", "6"}, "Ayşe"},
            {"checkpoint", {"--points", "12"}, "Kapı"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.kind);
            const std::vector<std::string> selected = rowsOf(c.kind, {"--selected"});
            EXPECT_EQ(selected, rowsOf(c.kind, c.listed));
            // Equality alone would also hold if both options were ignored. The selected report
            // must therefore be shorter than the unrestricted one, and the subject that was not
            // picked must not appear in it.
            EXPECT_LT(selected.size(), rowsOf(c.kind, {}).size());
            for (const std::string& row : selected)
                EXPECT_EQ(row.find(c.leftOut), std::string::npos) << row;
        }
        EXPECT_EQ(side().column(picksQuery), stored);
        // The list given on the command line counts, not SEC: guard 6 is the stored pick, yet
        // --guards 5 yields Ayşe Işık's rows.
        EXPECT_EQ(rowsOf("guard", {"--guards", "5"}).front(),
                  "detail:Ayşe Işık||31.12.2025 22:05:00");
        EXPECT_EQ(side().column(picksQuery), stored);
    }
    // Guards picked, no checkpoint: the checkpoint report has nothing selected.
    const StoredPicks guardsOnly{
        "INSERT INTO SEC (KAYITNO, SNO, ISIM, TIP) VALUES (6, 6, 'Mehmet Öz', 1)"};
    // SEC is not empty here, but its one row has TIP 1. The checkpoint report looks for its own
    // type and must refuse instead of printing all the points.
    const CliRun result =
        run("report", joined({"--kind", "checkpoint", "--selected"}, TheNightsHours));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.trimmed(),
              QStringLiteral("Seçilenler raporlanamaz: seçilmiş kontrol noktası yok."));
}

// Bad command lines are refused with exit 2 before any database is touched.
TEST(ReportCommandArguments, BadInputIsRefusedBeforeTheDatabase) {
    // A bare folder without makeNightTourHome, so a command that went as far as the data could not
    // pass unnoticed. The last check of the test looks for the Veri folder.
    QTemporaryDir home;
    // Valid guard options to which the cases add one mistake each. The `audited` set below is not
    // yet valid, since it lacks --tour, and it serves as a case of its own for that reason.
    const Options guard = {"--kind", "guard", "--from", "01.01.2026", "--to", "02.01.2026"};
    const Options audited = {"--kind", "audited", "--from", "01.01.2026", "--to", "02.01.2026"};
    // Some limits the cases fix: a --to without a time means the start of that day, so 02.01.2026
    // 00:00:01 already lies after 02.01.2026. A time needs its seconds, so "10:00" is refused.
    // Lists are checked item by item, so "5,x" complains about 'x' alone.
    const struct {
        Options options;
        const char* message;
    } cases[] = {
        {{"--from", "01.01.2026", "--to", "02.01.2026"}, "--kind, --from ve --to gerekli."},
        {{"--kind", "guard", "--from", "01.01.2026"}, "--kind, --from ve --to gerekli."},
        {{"--kind", "all", "--from", "01.01.2026", "--to", "02.01.2026"},
         "Geçersiz rapor türü: 'all' (guard|checkpoint|event|audited|errors|unchecked)."},
        {{"--kind", "guard", "--from", "32.01.2026", "--to", "02.01.2026"},
         "Geçersiz tarih: '32.01.2026' (gg.aa.yyyy veya gg.aa.yyyy ss:dd:ss bekleniyor)."},
        {{"--kind", "event", "--from", "01.01.2026 10:00", "--to", "02.01.2026"},
         "Geçersiz tarih: '01.01.2026 10:00'"},
        {{"--kind", "errors", "--from", "01.01.2026", "--to", "02.01.2026 06:00:00", "--tour", "1"},
         "Tur raporları yalnız gün alır, saat verilmez: '02.01.2026 06:00:00' (gg.aa.yyyy "
         "bekleniyor)."},
        {{"--kind", "guard", "--from", "02.01.2026 00:00:01", "--to", "02.01.2026"},
         "Başlangıç tarihi bitiş tarihinden sonra olamaz."},
        {audited, "Tur raporları için --tour gerekli."},
        {joined(audited, {"--tour", "0"}), "Geçersiz tur numarası: '0'."},
        {joined(audited, {"--tour", "bir"}), "--tour bir tam sayı olmalıdır ('bir' yazıldı)."},
        {joined(guard, {"--tour", "1"}),
         "--tour yalnız tur raporlarıyla (audited, errors, unchecked) kullanılır."},
        {joined(guard, {"--probe", "7.0"}), "--probe bir tam sayı olmalıdır ('7.0' yazıldı)."},
        {joined(guard, {"--probe", "-1"}), "Geçersiz kalem numarası: '-1'."},
        {joined(guard, {"--guards", "5,x"}), "--guards bir tam sayı olmalıdır ('x' yazıldı)."},
        {joined(guard, {"--points", "11"}),
         "--points yalnız kontrol noktası raporuyla (checkpoint) kullanılır"},
        {joined(audited, {"--tour", "1", "--points", "11"}),
         "--points yalnız kontrol noktası raporuyla (checkpoint) kullanılır"},
        {{"--kind", "checkpoint", "--from", "01.01.2026", "--to", "02.01.2026", "--guards", "5"},
         "Kontrol noktası raporu --points ile seçer, --guards ile değil."},
        {{"--kind", "event", "--from", "01.01.2026", "--to", "02.01.2026", "--selected"},
         "Olay raporu seçim almaz"},
        {{"--kind", "event", "--from", "01.01.2026", "--to", "02.01.2026", "--guards", "5"},
         "Olay raporu seçim almaz"},
        {joined(guard, {"--guards", "5", "--selected"}),
         "--guards, --points ve --selected birlikte kullanılamaz."},
        {joined(guard, {"--format", "pdf"}), "--format ile -o birlikte verilmeli."},
        {joined(guard, {"--format", "doc", "-o", "rapor"}), "Bilinmeyen biçim"},
        {joined(guard, {"--kalem", "7"}), "Bilinmeyen seçenek: --kalem"},
        {joined(guard, {"--tour"}), "--tour seçeneğinin değeri eksik."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun result = runCli(arguments("report", c.options), home.path());
        EXPECT_EQ(result.exitCode, 2);
        // Several expected texts are shortened, such as the one for '01.01.2026 10:00', which
        // leaves out the format hint, so only the beginning is compared.
        EXPECT_TRUE(result.err.startsWith(QString::fromUtf8(c.message)))
            << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("Veri"))).exists());
}

// The tour reports' rows read back as the audit's results: each patrol's guard,
// time and note, each read's point, time, interval and event (a metal contact
// or a burst by its time alone: the report words it its own way), and each
// error line on a line of its own; for the unchecked points each record and its
// points.
const QString NoTime = QStringLiteral("__/__/____ __:__:__");
// The audit gives null for a time that was never read, where the report prints this mask.
// patrolsOfAudit puts the masks in, so that both sides yield the same line for an unread point.
const QString NoInterval = QStringLiteral("__:__:__");

// Turns the audit's JSON into one line per fact, in the order of the JSON. patrolsOfReport builds
// the same wording from the report's rows, and the two vectors are compared element by element, so
// a change of wording or order here has to be made there as well.
std::vector<std::string> patrolsOfAudit(const QJsonObject& audit) {
    std::vector<std::string> lines;
    const auto add = [&](const QString& line) { lines.push_back(line.toStdString()); };
    for (const QJsonValue& value : audit.value(QStringLiteral("patrols")).toArray()) {
        const QJsonObject patrol = value.toObject();
        // The three values go into one arg() call, which replaces the markers at once. A percent
        // sign inside a name is therefore not taken for a marker.
        add(QStringLiteral("patrol %1 | %2 | %3")
                .arg(patrol.value(u"isim"_qs).toString(),
                     patrol.value(u"zaman"_qs).toString(NoTime),
                     patrol.value(u"aciklama"_qs).toString()));
        for (const QJsonValue& each : patrol.value(QStringLiteral("reads")).toArray()) {
            const QJsonObject read = each.toObject();
            const int cins = read.value(u"cins"_qs).toInt();
            // An unread point gets the interval mask whatever its "sure" holds, as the report
            // prints it.
            const bool read_ = !read.value(u"zaman"_qs).isNull();
            // A read of cins 2 is written with its point and event, one of 32 or 64 with its time
            // and interval alone. A read of another cins adds no line of its own, but its error
            // lines are still taken.
            if (cins == 2)
                add(QStringLiteral("read %1 | %2 | %3 | %4")
                        .arg(read.value(u"nokta"_qs).toString(),
                             read.value(u"zaman"_qs).toString(NoTime),
                             read_ ? read.value(u"sure"_qs).toString() : NoInterval,
                             read.value(u"durum"_qs).toString()));
            else if (cins == 32 || cins == 64)
                add(QStringLiteral("read %1 | %2")
                        .arg(read.value(u"zaman"_qs).toString(),
                             read.value(u"sure"_qs).toString()));
            for (const QJsonValue& line : read.value(QStringLiteral("hatalar")).toArray())
                add(QStringLiteral("error ") + line.toString());
        }
    }
    // A missing array reads as an empty one and adds nothing, so the same function serves the
    // three variants of the audit.
    for (const QJsonValue& value : audit.value(QStringLiteral("unchecked")).toArray()) {
        const QJsonObject record = value.toObject();
        add(QStringLiteral("record %1 | %2")
                .arg(record.value(u"isim"_qs).toString(), record.value(u"zaman"_qs).toString()));
        for (const QJsonValue& point : record.value(QStringLiteral("noktalar")).toArray())
            add(QStringLiteral("point ") + point.toString());
    }
    return lines;
}

// Rebuilds the lines of patrolsOfAudit from the printed cells by their index in TourColumns: 0
// guard, 1 point, 2 time, 3 interval, 4 event, 5 note.
std::vector<std::string> patrolsOfReport(const QJsonObject& report) {
    const bool unchecked = report.value(u"kind"_qs) == QJsonValue(u"unchecked"_qs);
    std::vector<std::string> lines;
    const auto add = [&](const QString& line) { lines.push_back(line.toStdString()); };
    for (const QJsonValue& value : report.value(QStringLiteral("rows")).toArray()) {
        const QJsonObject row = value.toObject();
        const QString band = row.value(u"band"_qs).toString();
        QStringList cells;
        for (const QJsonValue& cell : row.value(u"cells"_qs).toArray())
            cells << cell.toString();
        // Red in the point column sets a metal contact or a burst apart from an ordinary read.
        // Such a row is compared by its time and interval, because its wording differs from the
        // audit's.
        const bool red = row.value(u"colours"_qs).toArray().at(1) == QJsonValue(u"red"_qs);
        if (unchecked && band == u"patrol"_qs)
            add(QStringLiteral("record %1 | %2").arg(cells[0], cells[2]));
        // The first missed point stands in the patrol row itself, so that row yields two lines.
        // "Mehmet Öz|Depo|01.01.2026 00:40:00" followed by "|Çatı" becomes a record line, then
        // "point Depo" and "point Çatı".
        if (unchecked && (band == u"detail"_qs || band == u"patrol"_qs) && !cells[1].isEmpty())
            add(QStringLiteral("point ") + cells[1]);
        // Unchecked rows are finished at this point. For the other kinds, bands such as the totals
        // are passed over, as they are compared separately.
        if (unchecked || (band != u"patrol"_qs && band != u"detail"_qs))
            continue;
        if (band == u"patrol"_qs)
            add(QStringLiteral("patrol %1 | %2 | %3").arg(cells[0], cells[2], cells[5]));
        else if (!cells[2].isEmpty() && red)
            add(QStringLiteral("read %1 | %2").arg(cells[2], cells[3]));
        else if (!cells[2].isEmpty())
            add(QStringLiteral("read %1 | %2 | %3 | %4")
                    .arg(cells[1], cells[2], cells[3], cells[4]));
        // A patrol's note is already part of its own line, so only detail rows give error lines.
        // An unread Kapı yields two lines: the read with both masks, then "error - Kontrol
        // Edilmemiş". A detail row without a time yields its error line alone.
        if (band == u"detail"_qs && !cells[5].isEmpty())
            add(QStringLiteral("error ") + cells[5]);
    }
    return lines;
}

// The audit's sixteen counters under the captions of the report's totals; the
// two red ones are printed only when something happened.
std::map<QString, QString> totalsOfAudit(const QJsonObject& audit) {
    // Captions are written without trailing colons or blanks, the form to which totalsOfReport
    // reduces the printed ones. The second name is the counter's key in the audit's JSON.
    const std::pair<const char*, const char*> captions[] = {
        {"Devriye Başlangıcı Normal", "NormalTur"},
        {"Devriye Erken Başlamış", "ErkenTur"},
        {"Devriye Geç Başlamış", "GecTur"},
        {"Tanımsız Devriye", "TanimsizTur"},
        {"Devriyeye Çıkılmamış", "TuraCikilmamis"},
        {"Devriye Erken Bitirilmiş", "TurSuresiEksik"},
        {"Devriye Geç Bitirilmiş", "TurSuresiFazla"},
        {"Kontrol Edilmeyen Nokta", "KontrolsuzNokta"},
        {"Kontrol Edilen Nokta", "LNokta"},
        {"Devriye Dışı Nokta", "NoktaTurdaYok"},
        {"Sıra Hatası", "SiraHatasi"},
        {"Tekrar Kontrol Edilmiş", "TekrarKontrol"},
        {"Erken Kontrol", "ErkenKontrol"},
        {"Geç Kontrol Edilmiş", "GecKontrol"},
        {"Vardelon ucuna metal temas etmiş", "YabanciCisim"},
        {"Vardelon'e Ardarda Çok Sayıda Tanımsız TOM dokundurulmuş", "TanimsizTom"},
    };
    const QJsonObject counters = audit.value(QStringLiteral("counters")).toObject();
    std::map<QString, QString> totals;
    for (const auto& [caption, counter] : captions) {
        // A counter missing from the audit becomes -1. For the black captions that value enters
        // the totals and fails the comparison instead of passing for a zero.
        const int count = counters.value(QLatin1String(counter)).toInt(-1);
        // QByteArrayView compares the characters; comparing the bare pointers would compare
        // addresses.
        const bool red =
            QByteArrayView(counter) == "YabanciCisim" || QByteArrayView(counter) == "TanimsizTom";
        if (!red || count > 0)
            totals[QString::fromUtf8(caption)] = QString::number(count);
    }
    return totals;
}

// The report's totals, their captions without the trailing colons and blanks
// that differ from report to report.
std::map<QString, QString> totalsOfReport(const QJsonObject& report) {
    // Reduces "Tanımsız Devriye " and "Devriye Başlangıcı Normal:" to the captions used in
    // totalsOfAudit, while colons and blanks inside a caption stay.
    static const QRegularExpression trailing(QStringLiteral("[ :]+$"));
    std::map<QString, QString> totals;
    const QJsonObject summary = report.value(QStringLiteral("summary")).toObject();
    for (auto it = summary.begin(); it != summary.end(); ++it)
        totals[QString(it.key()).remove(trailing)] = it.value().toString();
    return totals;
}

TEST_F(ReportCommandTest, TourReportsAgreeWithTheAuditOfTheSameChoices) {
    // Besides guard 6 a checkpoint is picked as well. The --selected choice is compared with an
    // audit of --guards 6 alone, so the checkpoint pick must have no influence on a tour report.
    const StoredPicks picks{
        "INSERT INTO SEC (KAYITNO, SNO, ISIM, TIP) VALUES (6, 6, 'Mehmet Öz', 1)",
        "INSERT INTO SEC (KAYITNO, SNO, ISIM, TIP) VALUES (11, 11, 'Kapı', 2)"};
    const Options nextYear = {"--from", "31.12.2026", "--to", "31.12.2026", "--tour", "1"};
    // The two verbs get separate options because the choices are not always worded alike: where
    // the report takes --selected, the audit is given the guard's number.
    const struct {
        Options period;
        Options report; // the choices as the report verb takes them
        Options audit;  // the same as the audit verb takes them
    } choices[] = {
        {TheNight, {}, {}},
        {TheNight, {"--probe", "8"}, {"--probe", "8"}},
        {TheNight, {"--probe", "7", "--guards", "5"}, {"--probe", "7", "--guards", "5"}},
        {TheNight, {"--selected"}, {"--guards", "6"}},
        {nextYear, {"--probe", "9"}, {"--probe", "9"}},
    };
    const std::pair<const char*, const char*> kinds[] = {
        {"audited", "audited"}, {"errors", "errors"}, {"unchecked", "unchecked"}};
    for (const auto& c : choices) {
        for (const auto& [kind, variant] : kinds) {
            // Names the kind, the first day and the report's options in a failure. period[1] is
            // the value of --from, so a period has to begin with that option.
            SCOPED_TRACE(testing::Message()
                         << kind << " " << c.period[1] << " "
                         << arguments("report", c.report).join(u' ').toStdString());
            const QJsonObject report =
                json("report", joined(joined({"--kind", kind}, c.period), c.report));
            const QJsonObject audit =
                json("audit", joined(joined({"--variant", variant}, c.period), c.audit));
            const std::vector<std::string> patrols = patrolsOfAudit(audit);
            // Every choice leaves the night's patrols or unchecked points to compare.
            ASSERT_FALSE(patrols.empty());
            // The comparison covers content and order together. A line that is missing, added or
            // moved on either side fails it.
            EXPECT_EQ(patrolsOfReport(report), patrols);
            if (QByteArrayView(kind) == "unchecked")
                EXPECT_TRUE(totalsOfReport(report).empty());
            else if (QByteArrayView(kind) == "errors" && patrols.empty())
                // Without errors the report prints its line and no totals.
                EXPECT_TRUE(totalsOfReport(report).empty());
            else
                EXPECT_EQ(totalsOfReport(report), totalsOfAudit(audit));
        }
    }
}

} // namespace
