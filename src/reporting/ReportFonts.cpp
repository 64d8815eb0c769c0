/*
 * Chooses the font family for the reports and checks whether a family covers the Turkish letters.
 * The choice is made on the first call and kept for the life of the process, so a folder passed
 * later has no effect.
 */
#include "ReportFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QRawFont>

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
const QString kFallback = QStringLiteral("DejaVu Sans");

bool loadTahoma(const QString& folder) {
    bool loaded = false;
    // The regular and the bold face; the bold one is optional.
    for (const char* file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const int id =
            QFontDatabase::addApplicationFont(QDir(folder).filePath(QString::fromLatin1(file)));
        // A file that loads but declares another family does not count, since the layouts ask for
        // the font by name.
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(kTahoma))
            loaded = true;
    }
    return loaded;
}

} // namespace

QString ReportFonts::family(const QString& folder) {
    static const bool tahoma = loadTahoma(folder) || QFontDatabase::hasFamily(kTahoma);
    return tahoma ? kTahoma : kFallback;
}

bool ReportFonts::coversTurkish(const QString& family) {
    if (!QFontDatabase::hasFamily(family))
        return false;
    QFont font(family);
    // With merging on, another font could supply a missing glyph and hide the gap.
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName() != family)
        return false;
    for (QChar letter : turkishLetters())
        if (!raw.supportsCharacter(letter))
            return false;
    return true;
}

QString ReportFonts::turkishLetters() {
    return QStringLiteral("ÇçĞğİıÖöŞşÜü");
}
