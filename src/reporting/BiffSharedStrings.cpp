/*
 * Gathers the different texts of a workbook and writes them as one table, followed by an index of
 * where every so many strings start. indexOf() fills the list, the lookup and the reference count
 * together; write() has to come after the last indexOf(), because the table begins with the final
 * counts. While writing, SstRecords buffers one record at a time and works out positions from the
 * writer's place plus the buffered bytes, so nothing else may be appended to the stream in
 * between.
 */
#include "BiffSharedStrings.h"

#include "LittleEndianBytes.h"
#include "WorkbookSheets.h"

#include <algorithm>

namespace {
constexpr quint16 kSst = 0x00FC;
constexpr quint16 kExtSst = 0x00FF;
constexpr int kRecordHeader = 4;
constexpr int kStringHeader = 3; // character count (2) and option byte
// EXTSST holds at most this many buckets, so that it stays one record.
constexpr int kMaxBuckets = 128;

// The SST record and its CONTINUE records being filled. Strings are split by
// hand rather than by BiffRecordWriter: a string's header never breaks, and
// the characters that go on in the next record start with their option byte.
class SstRecords {
public:
    explicit SstRecords(BiffRecordWriter& writer) : writer_(writer) {}

    QByteArray& data() { return data_; }
    int room() const { return BiffRecordWriter::kMaxRecordData - static_cast<int>(data_.size()); }
    // Where the next buffered byte will lie in the stream. The header is written only by flush(),
    // so it is added here: a writer at 1 000 with 8 bytes buffered gives 1 012.
    quint32 streamPosition() const {
        return static_cast<quint32>(writer_.position() + kRecordHeader + data_.size());
    }
    // The same place counted from the start of its record, header included: 8 bytes buffered give
    // 12.
    quint16 recordOffset() const { return static_cast<quint16>(kRecordHeader + data_.size()); }
    void flush() {
        writer_.record(first_ ? kSst : BiffRecordWriter::kContinue, data_);
        first_ = false;
        data_.clear();
    }

private:
    BiffRecordWriter& writer_;
    QByteArray data_;
    bool first_ = true;
};

void writeString(SstRecords& records, QStringView text) {
    const bool wide = !BiffRecordWriter::isLatin1(text);
    const int characterSize = wide ? 2 : 1;
    // Starts a new record unless the header and at least one character fit in this one.
    if (records.room() < kStringHeader + characterSize)
        records.flush();
    LittleEndianBytes::appendUInt16(records.data(), static_cast<quint16>(text.size()));
    LittleEndianBytes::appendUInt8(records.data(), wide ? 1 : 0);
    QStringView rest = text;
    for (;;) {
        // The division rounds down, so a wide character is never split: 5 bytes of room take two
        // and leave a byte unused. An empty text takes none and returns at once.
        const qsizetype take = std::min<qsizetype>(records.room() / characterSize, rest.size());
        BiffRecordWriter::appendCharacters(records.data(), rest.first(take), wide);
        rest = rest.sliced(take);
        if (rest.isEmpty())
            return;
        records.flush();
        LittleEndianBytes::appendUInt8(records.data(), wide ? 1 : 0);
    }
}
} // namespace

quint32 BiffSharedStrings::indexOf(const QString& text) {
    // Counts each use, known text or new. The text is cut before the lookup, so two long texts
    // that differ only past the limit share an index.
    ++references_;
    const QString kept = text.left(WorkbookSheets::kMaxCellLength);
    const auto found = indices_.constFind(kept);
    if (found != indices_.constEnd())
        return *found;
    const auto index = static_cast<quint32>(texts_.size());
    texts_.push_back(kept);
    indices_.insert(kept, index);
    return index;
}

void BiffSharedStrings::write(BiffRecordWriter& writer) const {
    SstRecords records(writer);
    LittleEndianBytes::appendUInt32(records.data(), references_);
    LittleEndianBytes::appendUInt32(records.data(), static_cast<quint32>(texts_.size()));
    const int perBucket = stringsPerBucket();
    std::vector<BucketStart> buckets;
    for (std::size_t i = 0; i < texts_.size(); ++i) {
        // Assumes a wide character, so this test is at least as strict as the one in
        // writeString(), which then does not flush ahead of the header and the noted position
        // holds.
        if (records.room() < kStringHeader + 2)
            records.flush(); // so that the bucket notes the record the string starts in
        if (i % perBucket == 0)
            buckets.push_back({records.streamPosition(), records.recordOffset()});
        writeString(records, texts_[i]);
    }
    // Writes the last record; with no texts it holds just the two counts.
    records.flush();
    writeExtSst(writer, buckets);
}

int BiffSharedStrings::stringsPerBucket() const {
    const int count = static_cast<int>(texts_.size());
    // Rounded up to stay within kMaxBuckets, and at least 8: 1 000 strings go 8 to a bucket and 2
    // 000 go 16, which makes 125 buckets each time.
    return std::max(8, (count + kMaxBuckets - 1) / kMaxBuckets);
}

void BiffSharedStrings::writeExtSst(BiffRecordWriter& writer,
                                    const std::vector<BucketStart>& buckets) const {
    QByteArray data;
    LittleEndianBytes::appendUInt16(data, static_cast<quint16>(stringsPerBucket()));
    for (const BucketStart& bucket : buckets) {
        LittleEndianBytes::appendUInt32(data, bucket.streamPosition);
        LittleEndianBytes::appendUInt16(data, bucket.recordOffset);
        LittleEndianBytes::appendUInt16(data, 0);
    }
    writer.record(kExtSst, data);
}
