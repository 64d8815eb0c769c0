// Backup files come from the probe through earlier downloads and may be damaged
// on disk: whatever their bytes, reading them must neither crash nor read past
// their end, and every whole slot is either a record or a reported problem.
#include "logs/BackupFileReader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const BackupFileContent content = BackupFileReader::read(bytes, QStringLiteral("K_x.Vlg"));
    const qsizetype slotSize = content.kind == BackupSlotKind::Serial
                                   ? BackupFileReader::SerialSlotSize
                                   : BackupFileReader::UsbSlotSize;
    const qsizetype whole = bytes.size() / slotSize;
    if (content.records.size() > whole)
        std::abort();
    return 0;
}
