/*
 * Builds the texts and questions about definitions and sends them through OperatorPrompt, which
 * the caller supplies. The two guards tell the operator why a step cannot go on and report that to
 * the caller, so the caller just stops without a message of its own. The two confirmations reduce
 * the operator's answer to a bool.
 */
#include "DefinitionPrompts.h"

#include "DefinitionTarget.h"
#include "core/OperatorPrompt.h"
#include "core/TipNames.h"

QString DefinitionPrompts::ownerText(const DefinitionRecord& owner) {
    return QStringLiteral("Bu TOM,\n'") + owner.ad + QStringLiteral("' isminde ve Türü: '") +
           TipName(owner.tip) + QStringLiteral("' olarak kayıtlı");
}

std::optional<DefinitionRecord> DefinitionPrompts::savedDefinition(const DefinitionTarget& target,
                                                                   OperatorPrompt& prompt,
                                                                   const QString& caption) {
    // The record is taken once and this same copy is returned after the checks. A missing
    // selection is tested before an unsaved row, so the operator gets one message, never both.
    const std::optional<DefinitionRecord> current = target.record();
    if (!current) {
        prompt.message(QStringLiteral("Seçili bir tanım yok.\nÖnce listeden bir tanım seçiniz."),
                       caption, PromptIcon::Warning);
        return std::nullopt;
    }
    if (refuseUnsavedRow(target, prompt, caption))
        return std::nullopt;
    return current;
}

bool DefinitionPrompts::refuseUnsavedRow(const DefinitionTarget& target, OperatorPrompt& prompt,
                                         const QString& caption) {
    // A saved row passes silently; true means the operator has been told and the step must end.
    if (!target.isUnsavedRow())
        return false;
    prompt.message(QStringLiteral("Yeni tanım henüz kaydedilmedi.\nÖnce tanımı kaydedip işlemi "
                                  "tekrar deneyiniz."),
                   caption, PromptIcon::Warning);
    return true;
}

bool DefinitionPrompts::confirmTomIdClearing(OperatorPrompt& prompt) {
    // No is handed over as the preset answer, and anything but an explicit Yes counts as a
    // refusal, so the ID stays.
    return prompt.ask(QStringLiteral("Bu kaydın ID bilgisini silmek istediğinizden emin misiniz?"),
                      QStringLiteral("ID Sil"), PromptIcon::Information, PromptButtons::YesNo,
                      PromptAnswer::No) == PromptAnswer::Yes;
}

bool DefinitionPrompts::confirmDeletion(OperatorPrompt& prompt) {
    return prompt.ask(QStringLiteral("Kayıt silmeyi seçtiniz!!!\nGeri dönülemez olarak silmeyi "
                                     "onaylıyor musunuz?"),
                      QStringLiteral("Silme"), PromptIcon::Warning, PromptButtons::YesNo,
                      PromptAnswer::No) == PromptAnswer::Yes;
}
