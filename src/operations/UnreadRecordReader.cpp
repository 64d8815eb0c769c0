#include "UnreadRecordReader.h"

#include "core/OperatorPrompt.h"
#include "device/ProbeOperations.h"
#include "device/RecordRing.h"

#include <QCoreApplication>

UnreadRecords UnreadRecordReader::read(ProbeExchange& link, const ProbeStatus& status,
                                       const Progress& afterEach) {
    const QList<quint32> addresses = RecordRing(status).readingOrder();
    UnreadRecords result;
    result.expected = int(addresses.size());
    result.records.reserve(addresses.size());
    for (const quint32 address : addresses) {
        const ProbeResult<PatrolRecord> record = ReadPatrolRecord(link, address);
        if (!record.ok()) {
            result.failedCode = record.code;
            break;
        }
        result.records.append(record.value);
        if (afterEach)
            afterEach(int(result.records.size()), result.expected);
    }
    return result;
}

void UnreadRecordReader::tellNoRecords(OperatorPrompt& prompt) {
    prompt.message(QStringLiteral("Vardelon Hafızasında devriye kaydı yok!"),
                   QStringLiteral("Kayıt yok"), PromptIcon::Error);
}

void UnreadRecordReader::showProgress(OperatorPrompt& prompt, const QString& prefix, int done,
                                      int total) {
    const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
    prompt.progress(prefix + QStringLiteral("%1 / %2").arg(done).arg(total), percent);
    QCoreApplication::processEvents();
}
