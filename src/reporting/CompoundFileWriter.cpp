/*
 * Writes a compound file front to back without seeking, so the whole layout is worked out before
 * the first byte goes out. SectorPlan fixes how many sectors each part takes and where it starts;
 * the header, the FAT, the DIFAT and the directory take their sector numbers from it. write() must
 * therefore send the parts in the order in which the plan numbers them.
 */
#include "CompoundFileWriter.h"

#include "LittleEndianBytes.h"

#include <vector>

namespace {
// The first four are marks that stand in the FAT or end a chain in place of a sector number.
// kNoStream has the same value as kFreeSector but belongs to the directory, where it means no
// sibling or child.
constexpr quint32 kFreeSector = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kEntriesPerSector = CompoundFileWriter::kSectorSize / 4;
// As many as fill the header sector: 76 bytes of fields and 109 numbers of 4 bytes make 512.
constexpr int kHeaderDifatEntries = 109;
constexpr int kDirectoryEntrySize = 128;

int sectorsFor(qsizetype bytes, int perSector) {
    // Rounds up: 4096 bytes in sectors of 512 give 8, 4097 give 9, and none give 0.
    return static_cast<int>((bytes + perSector - 1) / perSector);
}

// Where everything lies, in sectors: the stream from sector 0, then the FAT,
// the DIFAT sectors and the directory. The FAT covers itself and the DIFAT,
// so their sizes are found together.
struct SectorPlan {
    int streamSectors = 0;
    int fatSectors = 1;
    int difatSectors = 0;

    explicit SectorPlan(qsizetype streamSize)
        : streamSectors(sectorsFor(streamSize, CompoundFileWriter::kSectorSize)) {
        // Repeats until the sizes agree, since a larger FAT may need room to list itself. A stream
        // of 127 sectors makes 129 with one FAT sector and the directory, which needs 2 FAT
        // sectors; the total of 130 still fits in 2, so the next round ends. The sizes start at
        // their smallest and only grow, so the loop cannot swing back and forth.
        for (;;) {
            const int fat = sectorsFor(total(), kEntriesPerSector);
            // One entry less per DIFAT sector, as the last one links to the next: 110 FAT sectors
            // need one DIFAT sector, 237 need two.
            const int difat = fat > kHeaderDifatEntries
                                  ? sectorsFor(fat - kHeaderDifatEntries, kEntriesPerSector - 1)
                                  : 0;
            if (fat == fatSectors && difat == difatSectors)
                return;
            fatSectors = fat;
            difatSectors = difat;
        }
    }
    // The one added is the directory sector.
    int total() const { return streamSectors + fatSectors + difatSectors + 1; }
    quint32 firstFat() const { return static_cast<quint32>(streamSectors); }
    quint32 firstDifat() const { return firstFat() + fatSectors; }
    quint32 directory() const { return firstDifat() + difatSectors; }
};

// Exactly one sector long, and not counted in the sector numbers: sector n starts at byte (n + 1)
// * 512.
QByteArray header(const SectorPlan& plan) {
    QByteArray bytes = QByteArray::fromHex("D0CF11E0A1B11AE1");
    bytes.append(16, '\0');                         // class id
    LittleEndianBytes::appendUInt16(bytes, 0x003E); // minor version
    LittleEndianBytes::appendUInt16(bytes, 0x0003); // major version: 512-byte sectors
    LittleEndianBytes::appendUInt16(bytes, 0xFFFE); // byte order: little-endian
    LittleEndianBytes::appendUInt16(bytes, 9);      // sector size 2^9
    LittleEndianBytes::appendUInt16(bytes, 6);      // mini sector size 2^6
    bytes.append(6, '\0');
    LittleEndianBytes::appendUInt32(bytes, 0); // directory sectors: always 0 in version 3
    LittleEndianBytes::appendUInt32(bytes, static_cast<quint32>(plan.fatSectors));
    LittleEndianBytes::appendUInt32(bytes, plan.directory());
    LittleEndianBytes::appendUInt32(bytes, 0); // transaction signature
    LittleEndianBytes::appendUInt32(bytes, CompoundFileWriter::kMiniStreamCutoff);
    LittleEndianBytes::appendUInt32(bytes, kEndOfChain); // no mini FAT
    LittleEndianBytes::appendUInt32(bytes, 0);
    LittleEndianBytes::appendUInt32(bytes, plan.difatSectors ? plan.firstDifat() : kEndOfChain);
    LittleEndianBytes::appendUInt32(bytes, static_cast<quint32>(plan.difatSectors));
    for (int i = 0; i < kHeaderDifatEntries; ++i)
        LittleEndianBytes::appendUInt32(bytes,
                                        i < plan.fatSectors ? plan.firstFat() + i : kFreeSector);
    return bytes;
}

// Entry n tells which sector follows sector n. With 8 stream sectors, entries 0 to 6 hold 1 to 7,
// entry 7 ends the chain, entry 8 marks the FAT itself and entry 9 ends the directory's one-sector
// chain; the other 118 stay free.
QByteArray fat(const SectorPlan& plan) {
    std::vector<quint32> entries(static_cast<std::size_t>(plan.fatSectors) * kEntriesPerSector,
                                 kFreeSector);
    for (int i = 0; i < plan.streamSectors; ++i)
        entries[i] = i + 1 < plan.streamSectors ? static_cast<quint32>(i + 1) : kEndOfChain;
    for (int i = 0; i < plan.fatSectors; ++i)
        entries[plan.firstFat() + i] = kFatSector;
    for (int i = 0; i < plan.difatSectors; ++i)
        entries[plan.firstDifat() + i] = kDifatSector;
    entries[plan.directory()] = kEndOfChain;
    QByteArray bytes;
    for (quint32 entry : entries)
        LittleEndianBytes::appendUInt32(bytes, entry);
    return bytes;
}

// The FAT sectors past the header's 109, 127 to a sector, each sector ending
// with the number of the next.
QByteArray difat(const SectorPlan& plan) {
    QByteArray bytes;
    for (int sector = 0; sector < plan.difatSectors; ++sector) {
        for (int i = 0; i < kEntriesPerSector - 1; ++i) {
            // The first DIFAT sector carries on at FAT sector 109, the second at 236.
            const int fatIndex = kHeaderDifatEntries + sector * (kEntriesPerSector - 1) + i;
            LittleEndianBytes::appendUInt32(
                bytes, fatIndex < plan.fatSectors ? plan.firstFat() + fatIndex : kFreeSector);
        }
        const bool last = sector + 1 == plan.difatSectors;
        LittleEndianBytes::appendUInt32(bytes, last ? kEndOfChain : plan.firstDifat() + sector + 1);
    }
    return bytes;
}

// The defaults describe an unused entry, which directory() relies on for its filling.
struct DirectoryEntry {
    QString name;
    quint8 type = 0; // 0 unused, 2 stream, 5 root
    quint32 child = kNoStream;
    quint32 start = 0;
    quint32 size = 0;
};

// Has to append exactly kDirectoryEntrySize bytes, 128, because readers find an entry by its index
// times that size.
void appendEntry(QByteArray& bytes, const DirectoryEntry& entry) {
    QByteArray name(64, '\0');
    // Stops at 31 so that the last of the 32 code units stays zero as the terminator.
    for (int i = 0; i < entry.name.size() && i < 31; ++i)
        LittleEndianBytes::putUInt16(name, i * 2, entry.name[i].unicode());
    bytes.append(name);
    // The length is in bytes and includes the terminating zero: "Root Entry" has 10 letters and
    // gives 22.
    LittleEndianBytes::appendUInt16(
        bytes, entry.name.isEmpty() ? 0 : static_cast<quint16>((entry.name.size() + 1) * 2));
    LittleEndianBytes::appendUInt8(bytes, entry.type);
    LittleEndianBytes::appendUInt8(bytes, entry.type ? 1 : 0); // black in the red-black tree
    LittleEndianBytes::appendUInt32(bytes, kNoStream);         // left sibling
    LittleEndianBytes::appendUInt32(bytes, kNoStream);         // right sibling
    LittleEndianBytes::appendUInt32(bytes, entry.child);
    bytes.append(16 + 4 + 8 + 8, '\0'); // class id, state bits, creation and change times
    LittleEndianBytes::appendUInt32(bytes, entry.start);
    LittleEndianBytes::appendUInt64(bytes, entry.size);
}

QByteArray directory(const QString& streamName, quint32 streamSize) {
    QByteArray bytes;
    // Entry 0 is the root, and its child 1 is the index of the stream's entry below. Its own start
    // would point to the mini stream; there is none, so it holds the end mark.
    appendEntry(bytes, {QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0});
    appendEntry(bytes, {streamName, 2, kNoStream, 0, streamSize});
    // Two unused entries bring the directory to its full sector of four.
    while (bytes.size() < CompoundFileWriter::kSectorSize)
        appendEntry(bytes, {});
    return bytes;
}

bool writeAll(QIODevice& device, const QByteArray& bytes) {
    // A short write counts as failure, just like the -1 that the device returns on an error.
    return device.write(bytes) == bytes.size();
}

QByteArray zeros(qsizetype count) {
    return QByteArray(count, '\0');
}
} // namespace

bool CompoundFileWriter::write(QIODevice& device, const QString& streamName,
                               const QByteArray& stream) {
    // The padded size is also the one the directory records: with the real size of a small stream,
    // a reader would look for it in the mini stream.
    const qsizetype streamSize = std::max<qsizetype>(stream.size(), kMiniStreamCutoff);
    const SectorPlan plan(streamSize);
    // Fills up both the minimum size and the last sector: a stream of 1000 bytes gets 3096 zeros,
    // one of 5000 gets 120.
    const qsizetype streamPadding = qsizetype(plan.streamSectors) * kSectorSize - stream.size();
    // Stops at the first part that fails; what was written before it stays in the device.
    return writeAll(device, header(plan)) && writeAll(device, stream) &&
           writeAll(device, zeros(streamPadding)) && writeAll(device, fat(plan)) &&
           writeAll(device, difat(plan)) &&
           writeAll(device, directory(streamName, static_cast<quint32>(streamSize)));
}
