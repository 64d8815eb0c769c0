#pragma once

#include "device/PatrolRecord.h"
#include "device/ProbeExchange.h"
#include "device/ProbeStatus.h"

#include <QList>

#include <functional>

class OperatorPrompt;

// What a walk over the unread records brought home.
struct UnreadRecords {
    int expected = 0;            // the unread records the status promised
    QList<PatrolRecord> records; // read so far, in reading order
    int failedCode = 1;          // the failed read's link code; 1 when none failed

    bool complete() const { return records.size() == expected; }
};

// Reads the probe's unread records the way the download and the clearing both
// do: the ring walked from the record after the read pointer (RecordRing),
// one ReadPatrolRecord each, stopping at the first read that fails. The
// probe's memory is only read, never written. The status is one that passed
// ProbeStatus::problem(), so every address read lies in the ring.
class UnreadRecordReader {
public:
    // Called after every record read, with the records read so far and the count
    // expected; the operations show their progress there and let events run.
    using Progress = std::function<void(int read, int expected)>;

    static UnreadRecords read(ProbeExchange& link, const ProbeStatus& status,
                              const Progress& afterEach);

    // "Vardelon Hafızasında devriye kaydı yok!" ("Kayıt yok", error), which both
    // operations show when the probe holds no unread record.
    static void tellNoRecords(OperatorPrompt& prompt);
    // The progress text "<prefix><read> / <expected>" with its percent, shown
    // through `prompt`, then pending events run.
    static void showProgress(OperatorPrompt& prompt, const QString& prefix, int done, int total);
};
