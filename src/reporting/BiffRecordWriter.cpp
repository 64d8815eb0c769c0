/*
 * Frames data as records at the end of a stream held by reference, and encodes the texts that go
 * into them. record() cuts long data into pieces and appendRecord() puts the header before each;
 * putUInt32() goes back to fill in a value at a given place in the stream.
 */
#include "BiffRecordWriter.h"

#include "LittleEndianBytes.h"

#include <algorithm>

void BiffRecordWriter::record(quint16 type, const QByteArray& data) {
    qsizetype written = 0;
    // The body runs at least once, so empty data still gives a record of length 0. Data of 10 000
    // bytes gives 8 224 under `type` and 1 776 under CONTINUE.
    do {
        const int size =
            static_cast<int>(std::min<qsizetype>(data.size() - written, kMaxRecordData));
        appendRecord(written == 0 ? type : kContinue, data.constData() + written, size);
        written += size;
    } while (written < data.size());
}

void BiffRecordWriter::putUInt32(qsizetype at, quint32 value) {
    LittleEndianBytes::putUInt32(stream_, at, value);
}

void BiffRecordWriter::appendRecord(quint16 type, const char* data, int size) {
    LittleEndianBytes::appendUInt16(stream_, type);
    LittleEndianBytes::appendUInt16(stream_, static_cast<quint16>(size));
    stream_.append(data, size);
}

void BiffRecordWriter::appendString(QByteArray& data, QStringView text, int lengthBytes) {
    // The length counts UTF-16 units and must fit its field: at most 255 in one byte, 65 535 in
    // two.
    if (lengthBytes == 1)
        LittleEndianBytes::appendUInt8(data, static_cast<quint8>(text.size()));
    else
        LittleEndianBytes::appendUInt16(data, static_cast<quint16>(text.size()));
    const bool wide = !isLatin1(text);
    LittleEndianBytes::appendUInt8(data, wide ? 1 : 0);
    appendCharacters(data, text, wide);
}

bool BiffRecordWriter::isLatin1(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

void BiffRecordWriter::appendCharacters(QByteArray& data, QStringView text, bool wide) {
    for (QChar c : text) {
        if (wide)
            LittleEndianBytes::appendUInt16(data, c.unicode());
        else
            LittleEndianBytes::appendUInt8(data, static_cast<quint8>(c.unicode()));
    }
}
