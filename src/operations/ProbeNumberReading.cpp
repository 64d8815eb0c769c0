/*
 * Reads the probe's number, passes it to an optional callback, shows it to the operator and logs
 * the read. The log entry is created outside the session's block because it is filled in while the
 * probe is held and written after its release.
 */
#include "ProbeNumberReading.h"

#include "core/OperatorPrompt.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "logs/OperationLog.h"
#include "logs/PendingLogEntry.h"

ProbeNumberReading::ProbeNumberReading(OperatorPrompt& prompt) : prompt_(prompt) {}

ProbeNumberResult ProbeNumberReading::run(ProbeExchange& link) {
    ProbeNumberResult result;
    PendingLogEntry entry(ProbeNumberReadingCode);
    {
        // The probe is let go (UsbBusy cleared) before the entry is written.
        ProbeSession session(link);
        // Returns without writing the entry, so a session that did not begin is not logged.
        if (!session.begin(prompt_))
            return result;
        const ProbeResult<quint16> read = ReadProbeNumber(link);
        result.outcome = read.ok() ? ProbeNumberOutcome::Done : ProbeNumberOutcome::Failed;
        if (read.ok()) {
            result.number = read.value;
            entry.fields().ADET = read.value;
            // Called before the message, so the receiver has the number before the operator is
            // told.
            if (onRead_)
                onRead_(result.number);
            prompt_.message(QStringLiteral("Vardelon No :") + QString::number(result.number),
                            probeNumberCaption(), PromptIcon::Information);
        }
    }
    entry.write(result.succeeded());
    return result;
}
