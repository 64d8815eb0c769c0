/*
 * Both memories of the probe run on this code: addresses are tested byte by byte, so a transfer
 * that crosses the end is carried out for the part inside, and the little-endian helpers inherit
 * that by going through read and write.
 */
#include "sim/ProbeMemory.h"

ProbeMemory::ProbeMemory(quint32 size, quint8 erased)
    : bytes_(qsizetype(size), char(erased)), erased_(erased) {}

QByteArray ProbeMemory::read(quint64 address, int length) const {
    QByteArray out(qMax(length, 0), char(erased_));
    for (int i = 0; i < out.size(); ++i) {
        if (address + quint64(i) < quint64(bytes_.size()))
            out[i] = bytes_.at(qsizetype(address + quint64(i)));
    }
    return out;
}

void ProbeMemory::write(quint64 address, const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (address + quint64(i) < quint64(bytes_.size()))
            bytes_[qsizetype(address + quint64(i))] = bytes.at(i);
    }
}

quint32 ProbeMemory::readLittleEndian(quint64 address, int width) const {
    const QByteArray bytes = read(address, width);
    quint32 value = 0;
    // Runs from the highest byte down: bytes 34 12 give 0x12, then 0x1234.
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(i));
    return value;
}

void ProbeMemory::writeLittleEndian(quint64 address, quint32 value, int width) {
    QByteArray bytes(width, '\0');
    for (int i = 0; i < width; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    write(address, bytes);
}
