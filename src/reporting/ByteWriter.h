#pragma once

#include <QByteArray>
#include <QString>

// Appends little-endian values to a block of bytes: the other half of ByteReader.
class ByteWriter {
public:
    void u8(quint8 value) { bytes_.append(char(value)); }
    void u16(quint16 value);
    void u32(quint32 value);
    void i32(qint32 value);
    void u64(quint64 value);
    void f64(double value);
    void bytes(QByteArrayView raw) { bytes_.append(raw); }
    // The count of UTF-16 code units, then the units: any QString comes back
    // unchanged, lone surrogates included.
    void string(const QString& text);

    const QByteArray& result() const { return bytes_; }

private:
    template <typename T> void append(T value);

    QByteArray bytes_;
};
