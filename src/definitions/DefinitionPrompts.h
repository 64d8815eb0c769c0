#pragma once

#include "DefinitionRecord.h"

#include <QString>
#include <optional>

class DefinitionTarget;
class OperatorPrompt;

// What the TOM rules tell the operator about definitions, in one place because
// the single TOM steps and the bulk wizard say the same things.
class DefinitionPrompts {
public:
    // "Bu TOM,\n'<AD>' isminde ve Türü: '<TIP name>' olarak kayıtlı".
    static QString ownerText(const DefinitionRecord& owner);
    // "Bu kaydın ID bilgisini silmek istediğinizden emin misiniz?" ("ID Sil",
    // Yes/No, information icon); whether the operator said Yes.
    static bool confirmTomIdClearing(OperatorPrompt& prompt);
    // "Kayıt silmeyi seçtiniz!!!\nGeri dönülemez olarak silmeyi onaylıyor
    // musunuz?" ("Silme", Yes/No, warning icon, No the default); whether the
    // operator said Yes to deleting a definition.
    static bool confirmDeletion(OperatorPrompt& prompt);
    // Whether the target is on a new row not saved yet; tells the operator so
    // (captioned `caption`, warning) when it is.
    static bool refuseUnsavedRow(const DefinitionTarget& target, OperatorPrompt& prompt,
                                 const QString& caption);
    // The target's current definition when it is a saved row. Otherwise tells the
    // operator (captioned `caption`, warning) that a TOM can only be given to or
    // taken from a saved definition, and gives nothing.
    static std::optional<DefinitionRecord>
    savedDefinition(const DefinitionTarget& target, OperatorPrompt& prompt, const QString& caption);
};
