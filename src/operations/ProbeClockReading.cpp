/*
 * Reads the clock within a probe session and turns it into display text and a log entry. run()
 * opens a session of its own and hands it to read(), which a caller already holding a session can
 * use directly. Once read() is entered, each way out writes exactly one log entry, while a probe
 * missing in run() is not logged.
 */
#include "ProbeClockReading.h"

#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "logs/OperationLog.h"
#include "logs/PendingLogEntry.h"

const QString ProbeClockReading::UnknownText = QStringLiteral("__/__/____ --:--:--");

ProbeClockReading::ProbeClockReading(OperatorPrompt& prompt) : prompt_(prompt) {}

ProbeClockReadingResult ProbeClockReading::run(ProbeExchange& link) {
    ProbeSession session(link);
    if (!session.begin(prompt_)) {
        ProbeClockReadingResult missing;
        missing.text = UnknownText;
        return missing;
    }
    return read(session);
}

ProbeClockReadingResult ProbeClockReading::read(ProbeSession& session) {
    ProbeClockReadingResult result;
    // Set first so that both failure paths return the empty pattern without setting it themselves.
    result.text = UnknownText;
    PendingLogEntry entry(ClockReadingCode);
    if (session.checkVersion() <= 0) {
        result.outcome = ProbeClockReadingOutcome::VersionFailed;
        entry.write(false);
        return result;
    }
    const ProbeResult<ProbeDateTime> clock = ReadProbeClock(session.link());
    result.outcome =
        clock.ok() ? ProbeClockReadingOutcome::Read : ProbeClockReadingOutcome::ReadFailed;
    if (clock.ok()) {
        result.clock = clock.value;
        result.text = clock.value.clockText();
        entry.fields().setSaatText(result.text);
    }
    entry.write(clock.ok());
    return result;
}
