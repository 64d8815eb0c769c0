/*
 * Converts between integers and little-endian bytes in a block, with littleEndian() built on the
 * growing write.
 */
#include "ProbeBytes.h"

quint32 ProbeBytes::readLittleEndian(const QByteArray& block, int offset, int width) {
    quint32 value = 0;
    // Goes from the most significant byte down: for the bytes 34 12 (hex), value becomes 0x12,
    // then 0x1234.
    for (int i = width - 1; i >= 0; --i) {
        const int at = offset + i;
        const quint8 byte = at >= 0 && at < block.size() ? quint8(block.at(at)) : 0;
        value = (value << 8) | byte;
    }
    return value;
}

void ProbeBytes::writeLittleEndian(QByteArray& block, int offset, int width, quint32 value) {
    if (block.size() < offset + width)
        block.resize(offset + width, '\0');
    for (int i = 0; i < width; ++i)
        block[offset + i] = char((value >> (8 * i)) & 0xFF);
}

QByteArray ProbeBytes::littleEndian(quint32 value, int width) {
    QByteArray bytes;
    writeLittleEndian(bytes, 0, width, value);
    return bytes;
}
