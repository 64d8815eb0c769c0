#pragma once

#include <QByteArray>
#include <QtGlobal>

// Appends and overwrites little-endian integers and doubles in a byte array,
// as the binary file formats of the spreadsheet export lay them out.
class LittleEndianBytes {
public:
    static void appendUInt8(QByteArray& bytes, quint8 value);
    static void appendUInt16(QByteArray& bytes, quint16 value);
    static void appendUInt32(QByteArray& bytes, quint32 value);
    static void appendUInt64(QByteArray& bytes, quint64 value);
    static void appendDouble(QByteArray& bytes, double value);
    static void putUInt16(QByteArray& bytes, qsizetype at, quint16 value);
    static void putUInt32(QByteArray& bytes, qsizetype at, quint32 value);
};
