/*
 * Fetches the unread patrol records one by one and hands back those that arrived, together with
 * the count to expect. A failed read ends the walk but keeps what was read before it, so a caller
 * tells a whole result from a partial one by comparing the two counts.
 */
#include "UnreadRecordReader.h"

#include "core/OperatorPrompt.h"
#include "device/ProbeOperations.h"
#include "device/RecordRing.h"

#include <QCoreApplication>

UnreadRecords UnreadRecordReader::read(ProbeExchange& link, const ProbeStatus& status,
                                       const Progress& afterEach) {
    const RecordRing ring(status);
    UnreadRecords result;
    result.expected = int(ring.unreadCount());
    // The list grows with the records that came, never with the count the probe
    // claimed.
    ring.walkUnread([&](quint32 address) {
        const ProbeResult<PatrolRecord> record = ReadPatrolRecord(link, address);
        if (!record.ok()) {
            // Replaces the initial 1; returning false then ends the walk.
            result.failedCode = record.code;
            return false;
        }
        result.records.append(record.value);
        if (afterEach)
            afterEach(int(result.records.size()), result.expected);
        return true;
    });
    return result;
}

void UnreadRecordReader::tellNoRecords(OperatorPrompt& prompt) {
    prompt.message(QStringLiteral("Vardelon Hafızasında devriye kaydı yok!"),
                   QStringLiteral("Kayıt yok"), PromptIcon::Error);
}

void UnreadRecordReader::showProgress(OperatorPrompt& prompt, const QString& prefix, int done,
                                      int total) {
    // Widened first, as done * 100 can overflow an int. 3 of 8 gives 37; a total of zero gives 100
    // instead of a division by zero.
    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
    prompt.progress(prefix + QStringLiteral("%1 / %2").arg(done).arg(total), percent);
    QCoreApplication::processEvents();
}
