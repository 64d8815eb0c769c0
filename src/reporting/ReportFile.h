#pragma once

#include "ExportFormat.h"
#include "PreparedReport.h"

#include <optional>

// The report file (.mrp): prepared pages saved as they are and opened again
// later for the preview and the printer. A header (magic, version, body length,
// SHA-1 of the body) in front of the body of ReportFileLayout.h, so that a
// foreign, newer, cut or altered file is refused whole instead of showing half
// a report.
class ReportFile {
public:
    static constexpr quint16 kVersion = 1;

    // The report in the file, or nothing and the message in `error`.
    static std::optional<PreparedReport> read(const QString& path, QString* error);
    // Writes the file whole or not at all (through a temporary file beside it).
    static ExportOutcome write(const PreparedReport& report, const QString& path);

    // The file's bytes, and back: what read and write do without the disk.
    static QByteArray toBytes(const PreparedReport& report);
    static std::optional<PreparedReport> fromBytes(QByteArrayView bytes);
    // A file of the given version around `body`, its checksum right: lets the
    // tests and the fuzz target reach the body's checks past the header's.
    static QByteArray wrap(QByteArrayView body, quint16 version = kVersion);
};
