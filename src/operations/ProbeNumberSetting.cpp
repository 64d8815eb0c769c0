#include "ProbeNumberSetting.h"

#include "core/OperatorPrompt.h"
#include "definitions/ProbeDefinitions.h"
#include "device/ProbeOperations.h"
#include "device/ProbeSession.h"
#include "logs/OperationLog.h"
#include "logs/PendingLogEntry.h"

ProbeNumberSetting::ProbeNumberSetting(OperatorPrompt& prompt) : prompt_(prompt) {}

QString ProbeNumberSetting::refusal(std::optional<qint64> number) {
    if (!number)
        return QStringLiteral("Vardelon'e yalnızca kaydedilmiş bir Vardelon tanımının numarası "
                              "verilebilir.\nÖnce tanımı kaydedip listeden seçiniz.");
    return ProbeDefinitions::numberProblem(*number);
}

bool ProbeNumberSetting::confirmed(int number) const {
    return prompt_.ask(QStringLiteral("Vardelon'in Numarasını ") + QString::number(number) +
                           QStringLiteral(" olarak değiştirmek istediğinizden emin misiniz ?"),
                       probeNumberCaption(), PromptIcon::Information, PromptButtons::YesNo,
                       PromptAnswer::Yes) == PromptAnswer::Yes;
}

ProbeNumberResult ProbeNumberSetting::run(ProbeExchange& link, std::optional<qint64> number) {
    ProbeNumberResult result;
    const QString refused = refusal(number);
    if (!refused.isEmpty()) {
        prompt_.message(refused, probeNumberCaption(), PromptIcon::Warning);
        result.outcome = ProbeNumberOutcome::Refused;
        return result;
    }
    result.number = int(*number);
    if (ProbeSession::probeMissing(link, prompt_))
        return result;
    if (!confirmed(result.number)) {
        result.outcome = ProbeNumberOutcome::Declined;
        return result;
    }
    PendingLogEntry entry(ProbeNumberSettingCode);
    entry.fields().ADET = result.number;
    {
        // The probe is let go (UsbBusy cleared) before the entry is written.
        ProbeSession session(link);
        if (!session.begin(prompt_))
            return result;
        const bool written = WriteProbeNumber(link, quint16(result.number)) == 1;
        result.outcome = written ? ProbeNumberOutcome::Done : ProbeNumberOutcome::Failed;
        if (written)
            prompt_.message(QStringLiteral("Vardelon No :") + QString::number(result.number) +
                                QStringLiteral(" olarak ayarlandı."),
                            probeNumberCaption(), PromptIcon::Information);
    }
    entry.write(result.succeeded());
    return result;
}
