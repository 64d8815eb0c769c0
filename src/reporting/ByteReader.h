#pragma once

#include <QByteArrayView>
#include <QString>

// Reads little-endian values from bytes that may be damaged or made up: every
// read checks the bytes left first. A read past the end fails the reader for
// good and gives zero from then on, so a decoder checks `failed()` once per
// step rather than after every value.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : bytes_(bytes) {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    qint32 i32();
    quint64 u64();
    double f64();

    // The next `size` bytes as they are.
    QByteArrayView bytes(qsizetype size);
    // A string of UTF-16 code units behind their count.
    QString string();
    // A count of items each at least `minItemBytes` long. Fails when the bytes
    // left cannot hold that many, so nobody reserves memory for a count that
    // the data does not back.
    quint32 count(qsizetype minItemBytes);

    void fail() { failed_ = true; }
    bool failed() const { return failed_; }
    bool atEnd() const { return !failed_ && position_ == bytes_.size(); }

private:
    template <typename T> T read();

    QByteArrayView bytes_;
    qsizetype position_ = 0;
    bool failed_ = false;
};
