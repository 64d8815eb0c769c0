#pragma once

#include "BiffRecordWriter.h"

#include <QHash>
#include <QString>
#include <vector>

// The shared-string table of a BIFF8 workbook: each different text is kept
// once and a cell refers to it by its index (LABELSST). Written as SST with its
// CONTINUE records and the EXTSST index that Excel uses to find strings.
class BiffSharedStrings {
public:
    // The index of `text` (cut to WorkbookSheets::kMaxCellLength), added when it is new.
    quint32 indexOf(const QString& text);
    void write(BiffRecordWriter& writer) const;

private:
    struct BucketStart {
        quint32 streamPosition;
        quint16 recordOffset;
    };
    int stringsPerBucket() const;
    void writeExtSst(BiffRecordWriter& writer, const std::vector<BucketStart>& buckets) const;

    std::vector<QString> texts_;
    QHash<QString, quint32> indices_;
    quint32 references_ = 0;
};
