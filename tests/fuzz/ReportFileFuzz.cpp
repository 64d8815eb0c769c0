// Report files (.mrp) are opened from wherever the user picks them: another
// program's file, a cut download, a damaged disk. The input is read twice: as a
// whole file (the header's checks), and as the body of a file whose header and
// checksum are right, so that the mutations reach the body's own checks. Either
// read must neither crash, nor read past the end, nor allocate for counts the
// bytes do not hold; and a body it accepts must be written and read back as the
// same report.
#include "reporting/ReportFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    ReportFile::fromBytes(bytes);
    const std::optional<PreparedReport> report = ReportFile::fromBytes(ReportFile::wrap(bytes));
    if (report && ReportFile::fromBytes(ReportFile::toBytes(*report)) != report)
        std::abort();
    return 0;
}
