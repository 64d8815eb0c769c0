/*
 * Puts encoded pages behind a fixed header and takes them out again, with the disk access around
 * that. Writing encodes, wraps and then saves; reading runs the other way and checks the header
 * first, then the hash, and only then hands the body to the decoder. A mismatch at either check
 * yields no report.
 */
#include "ReportFile.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "ExportFileError.h"
#include "PreparedReportDecoder.h"
#include "PreparedReportEncoder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {
// Like PNG's: a high byte and a CR LF pair show a file mangled as text at once.
constexpr char kMagic[] = "\x89MRP\r\n\x1a\n";
// Leaves out the literal's terminating zero: the array has 9 bytes, the file gets 8.
constexpr qsizetype kMagicSize = sizeof(kMagic) - 1;
constexpr auto kHash = QCryptographicHash::Sha1;
constexpr qsizetype kHashSize = 20;
// 8 + 2 + 2 + 8 + 20 = 40 bytes, which must follow the fields wrap() writes and fromBytes() reads.
constexpr qsizetype kHeaderSize = kMagicSize + 2 + 2 + 8 + kHashSize;
// Far beyond any report the program prepares; keeps a made-up file from being
// read into memory whole.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

QString refusal(const QString& path) {
    return QStringLiteral("'%1' bir Vardelon rapor dosyası değil ya da bozuk.")
        .arg(QDir::toNativeSeparators(path));
}
} // namespace

QByteArray ReportFile::wrap(QByteArrayView body, quint16 version) {
    ByteWriter out;
    out.bytes(QByteArrayView(kMagic, kMagicSize));
    out.u16(version);
    out.u16(0); // no flags in this version
    out.u64(quint64(body.size()));
    out.bytes(QCryptographicHash::hash(body, kHash));
    out.bytes(body);
    return out.result();
}

QByteArray ReportFile::toBytes(const PreparedReport& report) {
    return wrap(PreparedReportEncoder::encode(report));
}

std::optional<PreparedReport> ReportFile::fromBytes(QByteArrayView bytes) {
    ByteReader in(bytes);
    const bool magic = in.bytes(kMagicSize) == QByteArrayView(kMagic, kMagicSize);
    const quint16 version = in.u16();
    const quint16 flags = in.u16();
    const quint64 bodySize = in.u64();
    const QByteArrayView hash = in.bytes(kHashSize);
    // The length has to match exactly, so a trailing byte is refused like a missing one: a file of
    // 100 bytes must state a body of 60.
    if (in.failed() || !magic || version != kVersion || flags != 0 ||
        bodySize != quint64(bytes.size() - kHeaderSize))
        return std::nullopt;
    const QByteArrayView body = bytes.sliced(kHeaderSize);
    if (QCryptographicHash::hash(body, kHash) != hash)
        return std::nullopt;
    return PreparedReportDecoder::decode(body);
}

std::optional<PreparedReport> ReportFile::read(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Rapor dosyası açılamadı: %1\n%2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    std::optional<PreparedReport> report;
    // The size is tested before readAll(); a larger file stays unread and gets the same refusal as
    // a damaged one.
    if (file.size() <= kMaxFileBytes)
        report = fromBytes(file.readAll());
    if (!report && error)
        *error = refusal(path);
    return report;
}

ExportOutcome ReportFile::write(const PreparedReport& report, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ExportFileError::unwritable(path, file.errorString());
    const QByteArray bytes = toBytes(report);
    // Returning before a successful commit() discards the temporary file, so a report already at
    // the path stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return ExportFileError::unwritable(path, file.errorString());
    return ExportOutcome::success({path});
}
