/*
 * Converts each value to little-endian order before its bytes are copied, so the output is the
 * same on any host. The append functions grow the array, while the put functions overwrite bytes
 * already in it.
 */
#include "LittleEndianBytes.h"

#include <QtEndian>
#include <cstring>

namespace {
// The type decides how many bytes are added: a quint16 of 0x0102 appends 02 01.
template <typename T> void append(QByteArray& bytes, T value) {
    const T little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}
} // namespace

void LittleEndianBytes::appendUInt8(QByteArray& bytes, quint8 value) {
    bytes.append(static_cast<char>(value));
}

void LittleEndianBytes::appendUInt16(QByteArray& bytes, quint16 value) {
    append(bytes, value);
}

void LittleEndianBytes::appendUInt32(QByteArray& bytes, quint32 value) {
    append(bytes, value);
}

void LittleEndianBytes::appendUInt64(QByteArray& bytes, quint64 value) {
    append(bytes, value);
}

void LittleEndianBytes::appendDouble(QByteArray& bytes, double value) {
    quint64 bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    append(bytes, bits);
}

// `at` + 2 must not exceed the array's size, as nothing here checks or extends it.
void LittleEndianBytes::putUInt16(QByteArray& bytes, qsizetype at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
}

void LittleEndianBytes::putUInt32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}
