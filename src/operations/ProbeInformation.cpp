/*
 * Turns one read of the status block into the window's finished lines and the same values as
 * numbers. Both come from the same block, so they agree with each other. When the session or the
 * status read fails, the lines stay empty and the numbers keep their defaults.
 */
#include "ProbeInformation.h"

#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "device/RecordRing.h"

ProbeInformation::ProbeInformation(OperatorPrompt& prompt) : prompt_(prompt) {}

// The count is padded with zeros and the numbers with spaces: 42 unread records show as "00042",
// probe number 42 as "   42". A serial probe's serial number is cut to its low 16 bits, and its
// battery line is left out.
QStringList ProbeInformation::linesOf(const ProbeStatus& status) {
    const quint32 unread = CountUnreadRecords(status);
    if (status.kind == ProbeKind::Serial)
        return {QString::asprintf("Kayit Sayısı\t\t: %05d", int(unread)),
                QString::asprintf("Vardelon No\t\t:     %5d", int(status.probeNumber)),
                QString::asprintf("Vardelon Seri No\t\t: %5d", int(quint16(status.serialNumber)))};
    return {QString::asprintf("Kayit Sayısı\t\t: %05lu", static_cast<unsigned long>(unread)),
            QString::asprintf("Vardelon No\t\t:     %5d", int(status.probeNumber)),
            QString::asprintf("Vardelon Seri No\t\t: %5lu",
                              static_cast<unsigned long>(status.serialNumber)),
            QString::asprintf("Pil Durumu\t\t: %c%02d", '%', status.batteryLevel())};
}

ProbeInformationResult ProbeInformation::run(ProbeExchange& link) {
    ProbeInformationResult result;
    ProbeSession session(link);
    if (!session.begin(prompt_))
        return result;
    const ProbeResult<ProbeStatus> status = ReadProbeStatus(link, prompt_);
    if (!status.ok()) {
        result.outcome = ProbeInformationOutcome::StatusFailed;
        return result;
    }
    result.outcome = ProbeInformationOutcome::Read;
    result.lines = linesOf(status.value);
    result.unreadRecords = CountUnreadRecords(status.value);
    result.probeNumber = status.value.probeNumber;
    result.serialNumber = status.value.serialNumber;
    // Left empty for a serial probe, so that no level cannot be mistaken for a level of 0.
    if (link.kind() == ProbeKind::Usb)
        result.batteryLevel = status.value.batteryLevel();
    return result;
}
