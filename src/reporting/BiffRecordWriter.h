#pragma once

#include <QByteArray>
#include <QStringView>
#include <QtGlobal>

// Appends BIFF8 records to a workbook stream: a 16-bit record type, the 16-bit
// length of its data, the data. A record holds at most 8 224 bytes of data;
// longer data goes on in CONTINUE records that follow it.
class BiffRecordWriter {
public:
    static constexpr int kMaxRecordData = 8224;
    static constexpr quint16 kContinue = 0x003C;

    explicit BiffRecordWriter(QByteArray& stream) : stream_(stream) {}

    void record(quint16 type, const QByteArray& data);
    // Where the next record starts, from the start of the stream.
    qsizetype position() const { return stream_.size(); }
    void putUInt32(qsizetype at, quint32 value);

    // A BIFF8 unicode string: its length in characters in `lengthBytes` (1 or 2)
    // bytes, an option byte and the characters: one byte each when every
    // character is in Latin-1, else UTF-16 (option 1).
    static void appendString(QByteArray& data, QStringView text, int lengthBytes);
    static bool isLatin1(QStringView text);
    static void appendCharacters(QByteArray& data, QStringView text, bool wide);

private:
    void appendRecord(quint16 type, const char* data, int size);

    QByteArray& stream_;
};
