/*
 * Checks the chosen moment, sets the probe's clock to it and reads the clock back within the same
 * session. The outcome is set ahead of each step that can fail, so an early return already carries
 * the right one. The setting is logged only once it has been tried.
 */
#include "ProbeClockSetting.h"

#include "core/OperatorPrompt.h"
#include "core/TurkishFormat.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "logs/OperationLog.h"
#include "logs/PendingLogEntry.h"

ProbeClockSetting::ProbeClockSetting(OperatorPrompt& prompt) : prompt_(prompt) {}

QString ProbeClockSetting::momentText(const QDateTime& moment) {
    return TurkishFormat::format(TurkishFormat::shortDateFormat() + QLatin1Char(' ') +
                                     TurkishFormat::longTimeFormat(),
                                 moment);
}

// Also tells the operator why. Both limits are included: 31 December 2099 passes, 1 January 2100
// is refused, and so is an invalid moment.
bool ProbeClockSetting::refuses(const QDateTime& moment) const {
    const int year = moment.date().year();
    if (moment.isValid() && year >= FirstYear && year <= LastYear)
        return false;
    prompt_.message(QStringLiteral("Vardelon'in saati yalnız %1 ile %2 yılları arasındaki bir "
                                   "tarihe ayarlanabilir.\nLütfen başka bir tarih seçiniz.")
                        .arg(FirstYear)
                        .arg(LastYear),
                    QStringLiteral("Vardelon Zaman Ayar"), PromptIcon::Error);
    return true;
}

ProbeClockSettingResult ProbeClockSetting::run(ProbeExchange& link, const QDateTime& moment) {
    ProbeClockSettingResult result;
    if (refuses(moment))
        return result;
    result.setText = momentText(moment);
    ProbeSession session(link);
    result.outcome = ProbeClockSettingOutcome::ProbeMissing;
    if (!session.begin(prompt_))
        return result;
    PendingLogEntry entry(ClockSettingCode);
    entry.fields().setSaatText(result.setText);
    result.outcome = ProbeClockSettingOutcome::VersionFailed;
    if (session.checkVersion() <= 0)
        return result;
    const bool set = SetProbeClock(link, moment) == 1;
    result.outcome = set ? ProbeClockSettingOutcome::Set : ProbeClockSettingOutcome::SetFailed;
    // Written before the read back, which writes a log entry of its own.
    entry.write(set);
    // A failed read back leaves the outcome at Set; its failure shows only in readBack.
    if (set)
        result.readBack = ProbeClockReading(prompt_).read(session);
    return result;
}
