/*
 * Builds the USB command frame and cuts it into reports; the order is setCommand, which clears
 * everything, then setData, then storeChecksum.
 */
#include "UsbFrame.h"

#include <numeric>

void UsbFrame::setCommand(quint8 code, quint32 address, quint8 length) {
    bytes.fill(0);
    bytes[0] = code;
    // Lowest byte first: address 0x00012345 is stored as 45 23 01 00.
    for (int index = 0; index < 4; ++index)
        bytes[1 + index] = quint8(address >> (8 * index));
    bytes[5] = length;
}

bool UsbFrame::setData(const QByteArray& data) {
    if (data.size() > DataCapacity)
        return false;
    std::copy(data.begin(), data.end(), bytes.begin() + DataOffset);
    return true;
}

void UsbFrame::storeChecksum() {
    bytes[ChecksumOffset] =
        quint8(std::accumulate(bytes.begin(), bytes.begin() + ChecksumOffset, 0u));
}

QByteArray UsbFrame::report(int index) const {
    QByteArray report(ReportDataSize + 1, '\0');
    // Index 6 copies the last bytes, 96 to 111; callers must not go beyond it.
    std::copy_n(bytes.begin() + index * ReportDataSize, ReportDataSize, report.begin() + 1);
    return report;
}
