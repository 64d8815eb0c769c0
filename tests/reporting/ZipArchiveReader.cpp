/*
 * Reads zip archives held in memory. The constructor finds the central directory from the end of
 * the archive and lists its entries; names() and entry() work from that list, and entry() goes
 * back to the bytes for the data, unpacking it through zlib if needed. Broken structure or an
 * unknown name throws std::runtime_error.
 */
#include "ZipArchiveReader.h"

#include <QtEndian>
#include <stdexcept>
#include <zlib.h>

namespace {
// Signatures as read in little-endian order: the low bytes 50 4b are the letters "PK".
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint32 kDirectoryEntry = 0x02014b50;
constexpr quint32 kLocalHeader = 0x04034b50;

void require(bool condition, const char* what) {
    if (!condition)
        throw std::runtime_error(what);
}

quint16 u16(const QByteArray& bytes, qsizetype at) {
    require(at >= 0 && at + 2 <= bytes.size(), "zip read past the end");
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at) {
    require(at >= 0 && at + 4 <= bytes.size(), "zip read past the end");
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Unpacks in a single call, which works because the output buffer already has the full size given
// by the directory.
QByteArray inflateRaw(const QByteArray& compressed, qsizetype size) {
    QByteArray out(size, '\0');
    z_stream stream{};
    // Negative window bits tell zlib to expect bare deflate data, without its own header and
    // checksum, as zip stores it.
    require(inflateInit2(&stream, -MAX_WBITS) == Z_OK, "zlib did not start");
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    // Frees zlib's state before the check, which may throw.
    inflateEnd(&stream);
    require(result == Z_STREAM_END && produced == static_cast<uLong>(size), "bad deflate data");
    return out;
}
} // namespace

ZipArchiveReader::ZipArchiveReader(QByteArray archive) : archive_(std::move(archive)) {
    // The end record has 22 fixed bytes and may be followed by a comment, hence the search
    // backwards from the last place it fits. Archives under 22 bytes start below zero and fail.
    qsizetype end = archive_.size() - 22;
    while (end >= 0 && u32(archive_, end) != kEndOfDirectory)
        --end;
    require(end >= 0, "no end of the central directory");
    qsizetype at = u32(archive_, end + 16);
    for (int i = 0; i < u16(archive_, end + 10); ++i) {
        require(u32(archive_, at) == kDirectoryEntry, "bad central directory entry");
        const int nameLength = u16(archive_, at + 28);
        entries_.push_back({QString::fromUtf8(archive_.mid(at + 46, nameLength)),
                            u16(archive_, at + 10), u32(archive_, at + 20), u32(archive_, at + 24),
                            u32(archive_, at + 42)});
        // An entry is 46 fixed bytes plus name, extra field and comment, each of its own length.
        at += 46 + nameLength + u16(archive_, at + 30) + u16(archive_, at + 32);
    }
}

QStringList ZipArchiveReader::names() const {
    QStringList names;
    for (const Entry& entry : entries_)
        names << entry.name;
    return names;
}

QByteArray ZipArchiveReader::entry(const QString& name) const {
    const Entry& entry = find(name);
    require(u32(archive_, entry.localHeader) == kLocalHeader, "bad local header");
    // The lengths come from the local header, because its extra field may differ in size from the
    // one in the directory.
    const qsizetype data = entry.localHeader + 30 + u16(archive_, entry.localHeader + 26) +
                           u16(archive_, entry.localHeader + 28);
    require(data + entry.compressedSize <= archive_.size(), "entry past the end");
    const QByteArray bytes = archive_.mid(data, entry.compressedSize);
    if (entry.method == 0)
        return bytes;
    require(entry.method == 8, "neither stored nor deflated");
    return inflateRaw(bytes, entry.size);
}

// The first of several equal names wins; the reference points into entries_.
const ZipArchiveReader::Entry& ZipArchiveReader::find(const QString& name) const {
    for (const Entry& entry : entries_)
        if (entry.name == name)
            return entry;
    throw std::runtime_error("no such zip entry");
}
