#pragma once

#include <QByteArray>
#include <QColor>

// The bytes of a Windows metafile (WMF or EMF): little-endian numbers appended
// in order, with places written first and filled in later (a record's size,
// the header's totals).
class MetafileRecordWriter {
public:
    void u8(quint8 value) { data_.append(static_cast<char>(value)); }
    void u16(quint16 value);
    void i16(qint16 value) { u16(static_cast<quint16>(value)); }
    void u32(quint32 value);
    void i32(qint32 value) { u32(static_cast<quint32>(value)); }
    void f32(float value);
    void bytes(const QByteArray& bytes) { data_.append(bytes); }
    // Zero bytes up to the next multiple of `alignment`.
    void padTo(int alignment);

    void setU16At(qsizetype offset, quint16 value);
    void setU32At(qsizetype offset, quint32 value);

    qsizetype size() const { return data_.size(); }
    const QByteArray& data() const { return data_; }

    // The eight bytes both formats' LOGFONT has between the weight and the face
    // name: italic, underline, strike-out, character set, output and clip
    // precision, quality, pitch and family (variable pitch, swiss).
    void logFontBytes(bool italic, quint8 charset);

    // A colour as the metafiles store it: 0x00BBGGRR.
    static quint32 colorRef(const QColor& colour);

private:
    QByteArray data_;
};
