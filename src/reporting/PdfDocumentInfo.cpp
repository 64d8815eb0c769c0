/*
 * Sets a PDF's document information by appending an incremental update. lastTrailer() reads the
 * numbers the update depends on from the end of the file, and append() then writes the information
 * object, a cross-reference section for it and a new trailer. The byte offsets are taken from the
 * array's size just before each part is written, so nothing may be inserted ahead of them
 * afterwards.
 */
#include "PdfDocumentInfo.h"

#include <QDateTime>
#include <QRegularExpression>
#include <optional>

namespace {
struct Trailer {
    QByteArray size;
    QByteArray root;
    QByteArray info;
    QByteArray startXref;
};

QByteArray capture(const QString& text, const QString& pattern) {
    return QRegularExpression(pattern).match(text).captured(1).toLatin1();
}

// The fields of the file's last trailer that an update must repeat or point back to.
std::optional<Trailer> lastTrailer(const QByteArray& pdf) {
    const qsizetype at = pdf.lastIndexOf("trailer");
    if (at < 0)
        return std::nullopt;
    const QString tail = QString::fromLatin1(pdf.mid(at));
    Trailer trailer{capture(tail, QStringLiteral(R"(/Size\s+(\d+))")),
                    capture(tail, QStringLiteral(R"(/Root\s+(\d+\s+\d+)\s+R)")),
                    capture(tail, QStringLiteral(R"(/Info\s+(\d+)\s+0\s+R)")),
                    capture(tail, QStringLiteral(R"(startxref\s+(\d+)\s+%%EOF\s*$)"))};
    if (trailer.size.isEmpty() || trailer.root.isEmpty() || trailer.info.isEmpty() ||
        trailer.startXref.isEmpty())
        return std::nullopt;
    return trailer;
}
} // namespace

QByteArray PdfDocumentInfo::textString(const QString& text) {
    // UTF-16BE behind its byte order mark, as hexadecimal: any letter, no escapes.
    QByteArray units("\xFE\xFF", 2);
    for (QChar unit : text) {
        units.append(char(unit.unicode() >> 8));
        units.append(char(unit.unicode() & 0xFF));
    }
    return '<' + units.toHex().toUpper() + '>';
}

bool PdfDocumentInfo::append(QByteArray& pdf, const Fields& fields) {
    const std::optional<Trailer> trailer = lastTrailer(pdf);
    if (!trailer)
        return false;
    if (!pdf.endsWith('\n'))
        pdf.append('\n');
    const qsizetype infoOffset = pdf.size();
    const QByteArray now =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    // Reusing the old object number makes this dictionary replace the old one whole, so the title
    // and creator are written again beside the author.
    pdf += trailer->info + " 0 obj\n<<\n/Title " + textString(fields.title) + "\n/Author " +
           textString(fields.author) + "\n/Creator " + textString(fields.creator) +
           "\n/CreationDate (D:" + now + "Z)\n>>\nendobj\n";
    const qsizetype xrefOffset = pdf.size();
    // Each entry of a cross-reference section is exactly 20 bytes.
    pdf += "xref\n" + trailer->info + " 1\n" +
           QByteArray::number(infoOffset).rightJustified(10, '0') + " 00000 n \n";
    // No object number is added, so Size stays the same, and Prev leads readers to the old table
    // for the other objects.
    pdf += "trailer\n<<\n/Size " + trailer->size + "\n/Root " + trailer->root + " R\n/Info " +
           trailer->info + " 0 R\n/Prev " + trailer->startXref + "\n>>\nstartxref\n" +
           QByteArray::number(xrefOffset) + "\n%%EOF\n";
    return true;
}
