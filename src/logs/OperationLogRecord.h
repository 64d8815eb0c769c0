#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// One entry of the operation log, as the day files hold it: 56 bytes,
// little-endian, no padding.
//   0 TARIH  double (day count)      20 SAHA1  int32
//   8 ISLEM  int32 (operation code)  24 SAHA2  int32
//  12 ADET   int32                   28 SAHA3  int32 (always 0)
//  16 SONUC  int32 (1 success, 2 failure)  32 SAHA4 int32 (always 0)
//  36 SAAT   20 bytes of Windows-1254 text, NUL-terminated when shorter
struct OperationLogRecord {
    static constexpr int Size = 56;
    static constexpr int SaatSize = 20;

    double TARIH = 0;
    qint32 ISLEM = 0;
    qint32 ADET = 0;
    qint32 SONUC = 0;
    qint32 SAHA1 = 0;
    qint32 SAHA2 = 0;
    qint32 SAHA3 = 0;
    qint32 SAHA4 = 0;
    char SAAT[SaatSize] = {};

    // The 56 bytes of the file format.
    QByteArray toBytes() const;
    // Reads the entry at `data` (which must hold Size bytes).
    static OperationLogRecord fromBytes(const char* data);

    // SAAT as text: the bytes up to the first NUL, at most 20, decoded.
    QString saatText() const;
    // Stores `text` in SAAT: encoded, cut to 19 bytes and NUL-terminated, the rest
    // zero.
    void setSaatText(const QString& text);
};
