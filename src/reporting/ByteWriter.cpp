/*
 * Grows one byte array by values in little-endian order, whatever the machine's own order; doubles
 * go in as their 64 raw bits.
 */
#include "ByteWriter.h"

#include <QtEndian>
#include <bit>

template <typename T> void ByteWriter::append(T value) {
    char raw[sizeof(T)];
    qToLittleEndian<T>(value, raw);
    bytes_.append(raw, sizeof(T));
}

void ByteWriter::u16(quint16 value) {
    append(value);
}

void ByteWriter::u32(quint32 value) {
    append(value);
}

void ByteWriter::i32(qint32 value) {
    append(value);
}

void ByteWriter::u64(quint64 value) {
    append(value);
}

void ByteWriter::f64(double value) {
    u64(std::bit_cast<quint64>(value));
}

void ByteWriter::string(const QString& text) {
    u32(quint32(text.size()));
    // Taken before the resize, so the units land right behind their count: "Ab" gives 02 00 00 00
    // 41 00 62 00.
    const qsizetype start = bytes_.size();
    bytes_.resize(start + text.size() * qsizetype(sizeof(char16_t)));
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes_.data() + start);
}
