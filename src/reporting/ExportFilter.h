#pragma once

#include "ExportFormat.h"

#include <vector>

// The save dialog's list for one report: the report file first, then each
// format whose bit is set in the report's tag, in the table's order, and the
// workbook format last when Excel is offered. Entries are numbered from 1.
class ExportFilter {
public:
    explicit ExportFilter(int tag);

    // The whole list as one text, entries and patterns separated by "|".
    QString filterText() const;
    // One entry per format, as a file dialog lists them ("Rapor 1.0 ( *.mrp )").
    QStringList dialogFilters() const;
    int entryCount() const { return static_cast<int>(formats_.size()); }
    // The format of entry `entry` (from 1); the report file for an entry out of range.
    ExportFormat formatAt(int entry) const;
    // The entry of a dialog filter text, from 1; 1 when it is not in the list.
    int entryOf(const QString& dialogFilter) const;
    const std::vector<ExportFormat>& formats() const { return formats_; }

    // The file name proposed for a report: its title up to its last ".".
    static QString proposedName(const QString& title);
    // The chosen name with everything from the last "." of its file name on
    // dropped and the format's extension appended. A dot in a folder name is
    // left alone.
    static QString fileNameFor(const QString& chosen, ExportFormat format);
    // `chosen` with its extension, if any, replaced by `extension` (".png").
    static QString withExtension(const QString& chosen, const QString& extension);

private:
    std::vector<ExportFormat> formats_;
};
