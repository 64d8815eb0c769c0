/*
 * Parses an .xls file strictly in two stages, where a failed check ends the reading with an
 * exception. CompoundFile loads the sector table when it is built and then follows chains through
 * it to deliver the Workbook stream. Records walks that stream as one forward cursor, handed from
 * readGlobals to readSst and on to readSheet, so the calls must come in the order of the records.
 * The globals go first because they yield the sheet list and fill the string table in which cellOf
 * looks up text cells.
 */
#include "XlsFileReader.h"

#include <QtEndian>
#include <cstring>
#include <set>

namespace {
// The FAT entry of a chain's last sector; it is a marker and must not be used as an index.
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr int kSector = 512;

// Being noreturn, it may end a switch case or a function with a result without a break or return
// after it.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// A plain function, not a macro like assert, so conditions with side effects, such as the insert
// in chain() or the increment in nextSegment(), run in every build.
void require(bool condition, const QString& what) {
    if (!condition)
        fail(what);
}

// Reads at any offset, aligned or not; in 10 bytes the last valid position is 8.
quint16 u16(const QByteArray& bytes, qsizetype at) {
    require(at >= 0 && at + 2 <= bytes.size(), QStringLiteral("read past the end at %1").arg(at));
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 u32(const QByteArray& bytes, qsizetype at) {
    require(at >= 0 && at + 4 <= bytes.size(), QStringLiteral("read past the end at %1").arg(at));
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// ---- the compound file

class CompoundFile {
public:
    explicit CompoundFile(const QByteArray& file) : file_(file) {
        require(file.size() >= kSector && file.size() % kSector == 0,
                QStringLiteral("not whole sectors"));
        require(file.left(8) == QByteArray::fromHex("D0CF11E0A1B11AE1"),
                QStringLiteral("no compound file signature"));
        // The sector size is stored as a power of two: 9 stands for 2^9 = 512.
        require(u16(file, 26) == 3 && u16(file, 28) == 0xFFFE && u16(file, 30) == 9,
                QStringLiteral("not version 3 with 512-byte sectors"));
        readFat();
    }

    // Joins the sectors of a chain. A negative size takes the chain whole, as for the directory,
    // whose length the caller does not know. Otherwise the chain must have exactly the sectors the
    // size needs: 4097 bytes take 9 sectors, 4608 bytes, which are then cut back to 4097.
    QByteArray chain(quint32 start, qsizetype size) const {
        QByteArray bytes;
        std::set<quint32> seen;
        for (quint32 sector = start; sector != kEndOfChain; sector = fat_[sector]) {
            // Checked before the loop step looks up fat_[sector]; the set stops a chain that runs
            // in a circle.
            require(sector < fat_.size() && seen.insert(sector).second,
                    QStringLiteral("broken chain at sector %1").arg(sector));
            bytes += this->sector(sector);
        }
        require(size < 0 || bytes.size() == (size + kSector - 1) / kSector * kSector,
                QStringLiteral("chain of %1 bytes for a stream of %2").arg(bytes.size()).arg(size));
        return size < 0 ? bytes : bytes.left(size);
    }

    QByteArray sector(quint32 index) const {
        // The header fills the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048.
        // Widening the index first keeps the product from overflowing 32 bits.
        const qsizetype at = kSector + qsizetype(index) * kSector;
        require(at + kSector <= file_.size(), QStringLiteral("sector %1 past the end").arg(index));
        return file_.mid(at, kSector);
    }

private:
    // Collects the numbers of the FAT sectors, first from the header and then from the DIFAT
    // chain, and joins their entries into one table. The order of the list matters: sector 300 is
    // described by entry 44 of the third FAT sector, as 300 = 2 * 128 + 44.
    void readFat() {
        const quint32 fatCount = u32(file_, 44);
        std::vector<quint32> fatSectors;
        // The 109 slots from byte 76 on end exactly at byte 512, the end of the header.
        for (quint32 i = 0; i < std::min<quint32>(fatCount, 109); ++i)
            fatSectors.push_back(u32(file_, 76 + 4 * i));
        quint32 difat = u32(file_, 68);
        std::vector<quint32> difatSectors;
        for (quint32 i = 0; i < u32(file_, 72); ++i) {
            difatSectors.push_back(difat);
            const QByteArray entries = sector(difat);
            // A DIFAT sector has 127 FAT sector numbers and, in its last four bytes, the number of
            // the next DIFAT sector. Slots past fatCount are unused and not read.
            for (int j = 0; j < 127 && fatSectors.size() < fatCount; ++j)
                fatSectors.push_back(u32(entries, 4 * j));
            difat = u32(entries, 4 * 127);
        }
        require(fatSectors.size() == fatCount, QStringLiteral("FAT sectors missing"));
        for (quint32 fatSector : fatSectors) {
            const QByteArray entries = sector(fatSector);
            for (int j = 0; j < kSector / 4; ++j)
                fat_.push_back(u32(entries, 4 * j));
        }
        // The marks can be checked only once the table is complete, since the entry for a FAT
        // sector may lie in another FAT sector.
        for (quint32 fatSector : fatSectors)
            require(fat_.at(fatSector) == 0xFFFFFFFD, QStringLiteral("FAT sector not marked"));
        for (quint32 difatSector : difatSectors)
            require(fat_.at(difatSector) == 0xFFFFFFFC, QStringLiteral("DIFAT sector not marked"));
    }

    // A reference, so the file's bytes must outlive this object.
    const QByteArray& file_;
    std::vector<quint32> fat_;
};

// The length at byte 64 counts bytes and includes the closing zero: "Workbook" has 18. The loop
// stops before that zero.
QString entryName(const QByteArray& entry) {
    const int bytes = u16(entry, 64);
    require(bytes >= 2 && bytes <= 64 && bytes % 2 == 0, QStringLiteral("bad name length"));
    QString name;
    for (int i = 0; i + 2 < bytes; i += 2)
        name += QChar(u16(entry, i));
    return name;
}

// ---- the BIFF records

struct Record {
    quint16 type;
    qsizetype start; // of its header in the stream
    QByteArray data;
};

// A cursor over records of a 2-byte type, a 2-byte length and the data. It moves forward only and
// keeps a reference to the stream, which must outlive it.
class Records {
public:
    explicit Records(const QByteArray& stream, qsizetype at) : stream_(stream), at_(at) {}

    Record next() {
        const quint16 type = u16(stream_, at_);
        const quint16 size = u16(stream_, at_ + 2);
        require(size <= 8224, QStringLiteral("record %1 of %2 bytes").arg(type).arg(size));
        require(at_ + 4 + size <= stream_.size(), QStringLiteral("record past the stream"));
        // The start is taken before the cursor moves on; EXTSST positions are checked against it.
        Record record{type, at_, stream_.mid(at_ + 4, size)};
        at_ += 4 + size;
        return record;
    }
    // Lets readSst stop in front of the first record that is not a CONTINUE, leaving it for
    // next().
    quint16 peekType() const { return u16(stream_, at_); }
    qsizetype position() const { return at_; }

private:
    const QByteArray& stream_;
    qsizetype at_;
};

void requireBof(const Record& record, quint16 kind) {
    require(record.type == 0x0809 && record.data.size() == 16 && u16(record.data, 0) == 0x0600 &&
                u16(record.data, 2) == kind,
            QStringLiteral("no BIFF8 BOF of kind %1").arg(kind));
}

// Reads a string with a one-byte length and an option byte, whose lowest bit tells two-byte
// letters from one-byte ones. The casts to quint8 keep values above 127 from turning negative.
QString shortString(const QByteArray& data, qsizetype at) {
    const int length = static_cast<quint8>(data.at(at));
    const bool wide = data.at(at + 1) & 1;
    QString text;
    for (int i = 0; i < length; ++i)
        text += wide ? QChar(u16(data, at + 2 + 2 * i))
                     : QChar(static_cast<quint8>(data.at(at + 2 + i)));
    return text;
}

// The SST's data and its CONTINUE records, read as one sequence of segments.
class SstReader {
public:
    explicit SstReader(std::vector<Record> segments) : segments_(std::move(segments)) {}

    // Serves the two counts at the start of the SST and does not cross into a further record.
    quint32 readU32() {
        const quint32 value = u32(segments_[segment_].data, at_);
        at_ += 4;
        return value;
    }
    // A string and where it starts in the stream and in its record.
    QString readString(qsizetype& streamPosition, int& recordOffset) {
        // A string that starts a new record has its usual header there; the extra option byte
        // comes only when a string is continued.
        if (at_ == segments_[segment_].data.size())
            nextSegment();
        const QByteArray& data = segments_[segment_].data;
        require(at_ + 3 <= data.size(), QStringLiteral("string header split"));
        // Both positions count the 4-byte record header, as EXTSST does. The first string follows
        // the two counts, so at_ is 8 and its offset in the record is 12.
        streamPosition = segments_[segment_].start + 4 + at_;
        recordOffset = static_cast<int>(4 + at_);
        int length = u16(data, at_);
        const quint8 options = static_cast<quint8>(data.at(at_ + 2));
        // Only the width bit may be set; the bits for formatting runs or phonetic data would put
        // further fields before the letters.
        require((options & ~1) == 0, QStringLiteral("unexpected string options"));
        at_ += 3;
        bool wide = options & 1;
        QString text;
        // length counts letters, not bytes, and goes on over record borders. The width can change
        // at a border, so it is read anew there.
        while (length > 0) {
            if (at_ == segments_[segment_].data.size()) {
                nextSegment();
                wide = segments_[segment_].data.at(at_++) & 1; // a continued string's option byte
            }
            const QByteArray& part = segments_[segment_].data;
            for (; length > 0 && at_ < part.size(); --length) {
                // With one byte left in the record u16 throws, so a two-byte letter cannot be
                // split between records.
                text += wide ? QChar(u16(part, at_)) : QChar(static_cast<quint8>(part.at(at_)));
                at_ += wide ? 2 : 1;
            }
            require(at_ <= part.size(), QStringLiteral("character split"));
        }
        return text;
    }
    bool atEnd() const {
        return segment_ + 1 == segments_.size() && at_ == segments_[segment_].data.size();
    }

private:
    void nextSegment() {
        require(++segment_ < segments_.size(), QStringLiteral("SST ends inside a string"));
        at_ = 0;
    }

    std::vector<Record> segments_;
    std::size_t segment_ = 0;
    qsizetype at_ = 0;
};

struct BoundSheet {
    // Offset of the sheet's BOF in the stream.
    quint32 position;
    QString name;
};

// Gathers the CONTINUE records first, then reads the strings and notes where each began, and last
// compares those places with the EXTSST. The cursor ends up behind the EXTSST.
void readSst(Records& records, const Record& sst, XlsWorkbook& book) {
    std::vector<Record> segments{sst};
    while (records.peekType() == 0x003C) {
        segments.push_back(records.next());
        ++book.sstContinueRecords;
    }
    SstReader reader(segments);
    const quint32 references = reader.readU32();
    const quint32 unique = reader.readU32();
    std::vector<std::pair<qsizetype, int>> starts;
    for (quint32 i = 0; i < unique; ++i) {
        qsizetype position = 0;
        int offset = 0;
        book.strings << reader.readString(position, offset);
        starts.emplace_back(position, offset);
    }
    require(reader.atEnd(), QStringLiteral("bytes after the last shared string"));
    require(references >= unique, QStringLiteral("fewer references than strings"));

    const Record ext = records.next();
    require(ext.type == 0x00FF, QStringLiteral("no EXTSST after the SST"));
    const int perBucket = u16(ext.data, 0);
    require(perBucket >= 8, QStringLiteral("EXTSST buckets below 8 strings"));
    // Rounds up: 3003 strings in buckets of 8 make 376, the last one starting at string 3000.
    const int buckets = (static_cast<int>(unique) + perBucket - 1) / perBucket;
    require(ext.data.size() == 2 + 8 * buckets, QStringLiteral("EXTSST of the wrong size"));
    for (int b = 0; b < buckets; ++b) {
        const auto [position, offset] = starts[b * perBucket];
        // A bucket has 8 bytes: a 4-byte stream position, a 2-byte offset in the record and 2
        // bytes that are not looked at.
        require(u32(ext.data, 2 + 8 * b) == position && u16(ext.data, 6 + 8 * b) == offset,
                QStringLiteral("EXTSST bucket %1 misses its string").arg(b));
    }
}

std::vector<BoundSheet> readGlobals(Records& records, XlsWorkbook& book) {
    requireBof(records.next(), 0x0005);
    std::vector<BoundSheet> sheets;
    int fonts = 0, formats = 0;
    for (;;) {
        const Record record = records.next();
        switch (record.type) {
        case 0x000A:
            require(fonts >= 4 && formats >= 16, QStringLiteral("fonts or XF records missing"));
            return sheets;
        case 0x0809:
            fail(QStringLiteral("BOF inside the globals"));
        case 0x0042:
            book.codePage = u16(record.data, 0);
            break;
        case 0x0031:
            ++fonts;
            break;
        case 0x00E0:
            require(record.data.size() == 20, QStringLiteral("XF of the wrong size"));
            ++formats;
            break;
        case 0x0085:
            // The name follows the 4-byte position and 2 bytes of options.
            sheets.push_back({u32(record.data, 0), shortString(record.data, 6)});
            break;
        case 0x00FC:
            readSst(records, record, book);
            break;
        default:
            break;
        }
    }
}

// Expects a NUMBER or a LABELSST, as readSheet passes. Both start with 6 bytes for row, column and
// format; then come 8 bytes of double or a 4-byte index into the shared strings.
XlsCell cellOf(const Record& record, const XlsWorkbook& book) {
    if (record.type == 0x0203) {
        require(record.data.size() == 14, QStringLiteral("NUMBER of the wrong size"));
        double value = 0;
        const quint64 bits = qFromLittleEndian<quint64>(record.data.constData() + 6);
        std::memcpy(&value, &bits, sizeof value);
        return {true, value, {}};
    }
    require(record.data.size() == 10, QStringLiteral("LABELSST of the wrong size"));
    const quint32 index = u32(record.data, 6);
    require(index < static_cast<quint32>(book.strings.size()), QStringLiteral("no such string"));
    return {false, 0, book.strings[index]};
}

XlsSheet readSheet(Records& records, const BoundSheet& bound, const XlsWorkbook& book) {
    require(records.position() == bound.position,
            QStringLiteral("sheet not where BOUNDSHEET says"));
    requireBof(records.next(), 0x0010);
    // The counts of -1 make a cell that comes before DIMENSIONS fail the range check.
    XlsSheet sheet{bound.name, -1, -1, {}};
    for (;;) {
        const Record record = records.next();
        switch (record.type) {
        case 0x000A:
            return sheet;
        case 0x0809:
            fail(QStringLiteral("BOF inside a sheet"));
        case 0x0200:
            require(u32(record.data, 0) == 0 && u16(record.data, 8) == 0,
                    QStringLiteral("DIMENSIONS not from A1"));
            // DIMENSIONS gives the last row plus one, in 32 bits because a full sheet's 65536 does
            // not fit in 16.
            sheet.rowCount = static_cast<int>(u32(record.data, 4));
            sheet.columnCount = u16(record.data, 10);
            break;
        case 0x0203:
        case 0x00FD: {
            const int row = u16(record.data, 0), column = u16(record.data, 2);
            require(row < sheet.rowCount && column < sheet.columnCount,
                    QStringLiteral("cell outside DIMENSIONS"));
            // emplace does not overwrite; its false for a taken key reveals the duplicate.
            require(sheet.cells.emplace(std::pair(row, column), cellOf(record, book)).second,
                    QStringLiteral("cell written twice"));
            break;
        }
        default:
            break;
        }
    }
}
} // namespace

QByteArray XlsFileReader::workbookStream(const QByteArray& file) {
    const CompoundFile compound(file);
    const QByteArray directory = compound.chain(u32(file, 48), -1);
    // Directory entries take 128 bytes with the type at byte 66: 5 for the root, which comes
    // first, and 2 for a stream.
    require(entryName(directory.left(128)) == QStringLiteral("Root Entry") && directory.at(66) == 5,
            QStringLiteral("no root entry"));
    for (qsizetype at = 128; at + 128 <= directory.size(); at += 128) {
        const QByteArray entry = directory.mid(at, 128);
        if (entry.at(66) != 2 || entryName(entry) != QStringLiteral("Workbook"))
            continue;
        const quint32 size = u32(entry, 120);
        require(u32(entry, 124) == 0, QStringLiteral("stream size above 4 GB"));
        // Shorter streams would lie in the mini stream, whose chains are not in the FAT that
        // chain() follows.
        require(size >= 4096, QStringLiteral("a stream of the mini stream"));
        return compound.chain(u32(entry, 116), size);
    }
    fail(QStringLiteral("no Workbook stream"));
}

XlsWorkbook XlsFileReader::workbook(const QByteArray& stream) {
    XlsWorkbook book;
    Records records(stream, 0);
    const std::vector<BoundSheet> bounds = readGlobals(records, book);
    require(!bounds.empty(), QStringLiteral("no sheet"));
    // Sheets are read in the order of their BOUNDSHEET records. As readSheet compares the cursor
    // with the stated position, they must also follow one another without a gap.
    for (const BoundSheet& bound : bounds)
        book.sheets.push_back(readSheet(records, bound, book));
    for (qsizetype at = records.position(); at < stream.size(); ++at)
        require(stream.at(at) == 0, QStringLiteral("data after the last sheet"));
    return book;
}
