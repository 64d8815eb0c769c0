/*
 * Appends numbers to one growing byte array in little-endian order whatever the host's own order
 * is. Signed values and floats go through the unsigned writers, so the byte order is settled in
 * u16() and u32() alone, and the two setters overwrite bytes appended earlier.
 */
#include "MetafileRecordWriter.h"

#include <QtEndian>
#include <cstring>

void MetafileRecordWriter::u16(quint16 value) {
    const quint16 little = qToLittleEndian(value);
    data_.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void MetafileRecordWriter::u32(quint32 value) {
    const quint32 little = qToLittleEndian(value);
    data_.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void MetafileRecordWriter::f32(float value) {
    quint32 bits = 0;
    // Copies the bit pattern instead of converting the value: 1.0f becomes 0x3F800000.
    std::memcpy(&bits, &value, sizeof bits);
    u32(bits);
}

void MetafileRecordWriter::padTo(int alignment) {
    while (data_.size() % alignment != 0)
        data_.append('\0');
}

// Overwrites without growing the array, so offset + 2 must not exceed size().
void MetafileRecordWriter::setU16At(qsizetype offset, quint16 value) {
    qToLittleEndian(value, data_.data() + offset);
}

void MetafileRecordWriter::setU32At(qsizetype offset, quint32 value) {
    qToLittleEndian(value, data_.data() + offset);
}

void MetafileRecordWriter::logFontBytes(bool italic, quint8 charset) {
    constexpr quint8 kVariablePitchSwiss = 0x22;
    u8(italic ? 1 : 0);
    u8(0); // underline
    u8(0); // strike-out
    u8(charset);
    u8(0); // output precision
    u8(0); // clip precision
    u8(0); // quality
    u8(kVariablePitchSwiss);
}

quint32 MetafileRecordWriter::colorRef(const QColor& colour) {
    const QRgb rgb = colour.rgb();
    // Red goes lowest and alpha is dropped: #123456 becomes 0x00563412.
    return static_cast<quint32>(qRed(rgb)) | static_cast<quint32>(qGreen(rgb)) << 8 |
           static_cast<quint32>(qBlue(rgb)) << 16;
}
