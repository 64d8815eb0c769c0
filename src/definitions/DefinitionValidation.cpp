/*
 * Checks a definition's kind, number and text lengths and reports the first problem as a message
 * for the operator. The problem functions return an empty string when nothing is wrong, and
 * check() turns a message into an AppError for callers that must stop before writing.
 */
#include "DefinitionValidation.h"

#include "core/AppError.h"

namespace {

constexpr int FirstMadeTip = 1;
// The message in problem() spells out the range 1 to 4 itself, so it has to change along with
// these bounds.
constexpr int LastMadeTip = 4;

// A text exactly at the limit passes: with a limit of 40, 40 characters are accepted and 41
// refused.
QString lengthProblem(const QString& label, const QString& text, int limit) {
    if (text.size() <= limit)
        return QString();
    return QStringLiteral("%1 en fazla %2 karakter olabilir (%3 karakter yazıldı).")
        .arg(label)
        .arg(limit)
        .arg(text.size());
}

} // namespace

// Takes 64 bits so that a number too large for an int can still be compared and shown as typed.
QString DefinitionValidation::sicilProblem(qint64 sicil) {
    if (sicil >= 1 && sicil <= LargestSicil)
        return QString();
    return QStringLiteral("Numara 1 ile %1 arasında olmalıdır (%2 yazıldı).")
        .arg(LargestSicil)
        .arg(sicil);
}

QString DefinitionValidation::problem(const DefinitionRecord& record) {
    if (record.tip < FirstMadeTip || record.tip > LastMadeTip)
        return QStringLiteral("Tür 1 ile 4 arasında olmalıdır (%1 yazıldı).").arg(record.tip);
    const QString number = sicilProblem(record.sicil);
    if (!number.isEmpty())
        return number;
    const struct {
        const char* label;
        // A reference into the record, which spares a copy; the array must not outlive this call.
        const QString& text;
        int limit;
    } texts[] = {
        {"İsim", record.ad, AdLength},
        {"TOM ID", record.tomId, TomIdLength},
        {"Telefon", record.tel, TelLength},
        {"Adres", record.adres, AdresLength},
        {"Açıklama", record.aciklama, AciklamaLength},
        {"Resim dosyasının yolu", record.foto, FotoLength},
    };
    for (const auto& t : texts) {
        const QString problem = lengthProblem(QString::fromUtf8(t.label), t.text, t.limit);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

void DefinitionValidation::check(const DefinitionRecord& record) {
    const QString reason = problem(record);
    if (!reason.isEmpty())
        throw AppError(reason);
}
