#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// An OLE2 compound file (version 3, 512-byte sectors) that holds one stream,
// as Excel 97–2003 expects its "Workbook": the stream's sectors first, then
// the sector allocation table (FAT), the DIFAT sectors that a FAT of more than
// 109 sectors needs, and one directory sector with the Root Entry and the
// stream. A stream below 4 096 bytes would belong in the mini stream; it is
// padded with zero bytes to that size instead, which a BIFF reader never
// reaches since it stops at the last EOF record.
class CompoundFileWriter {
public:
    static constexpr int kSectorSize = 512;
    static constexpr int kMiniStreamCutoff = 4096;

    static bool write(QIODevice& device, const QString& streamName, const QByteArray& stream);
};
