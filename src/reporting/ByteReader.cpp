/*
 * Reads little-endian values one after another from a view of bytes. Each read goes through
 * bytes(), which checks the size and moves the position. Once a read does not fit, failed_ stays
 * set and later reads give zero or empty without moving on.
 */
#include "ByteReader.h"

#include <QtEndian>
#include <bit>

template <typename T> T ByteReader::read() {
    const QByteArrayView raw = bytes(sizeof(T));
    return failed_ ? T{} : qFromLittleEndian<T>(raw.data());
}

quint8 ByteReader::u8() {
    return read<quint8>();
}

quint16 ByteReader::u16() {
    return read<quint16>();
}

quint32 ByteReader::u32() {
    return read<quint32>();
}

qint32 ByteReader::i32() {
    return read<qint32>();
}

quint64 ByteReader::u64() {
    return read<quint64>();
}

double ByteReader::f64() {
    return std::bit_cast<double>(u64());
}

QByteArrayView ByteReader::bytes(qsizetype size) {
    // Compares with the bytes left, as position_ + size could overflow.
    if (failed_ || size < 0 || size > bytes_.size() - position_) {
        failed_ = true;
        return {};
    }
    const QByteArrayView raw = bytes_.sliced(position_, size);
    position_ += size;
    return raw;
}

QString ByteReader::string() {
    const quint32 length = count(sizeof(char16_t));
    const QByteArrayView raw = bytes(qsizetype(length) * qsizetype(sizeof(char16_t)));
    if (failed_)
        return {};
    QString text(qsizetype(length), Qt::Uninitialized);
    // The bytes need not be aligned for char16_t: copy them as they lie.
    qFromLittleEndian<quint16>(raw.data(), length, text.data());
    return text;
}

// Rejects a count the remaining bytes cannot hold, before room is made for it: with 10 bytes left
// and 4 per item, 2 passes and 3 fails. minItemBytes must not be zero.
quint32 ByteReader::count(qsizetype minItemBytes) {
    const quint32 items = u32();
    if (!failed_ && qsizetype(items) > (bytes_.size() - position_) / minItemBytes)
        failed_ = true;
    return failed_ ? 0 : items;
}
