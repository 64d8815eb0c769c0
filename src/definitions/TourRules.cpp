/*
 * Turns a tour's values into refusal sentences and asks the operator before a deletion. The range
 * checks take qint64, so a number too large for its column arrives whole and can be quoted in the
 * sentence. Nothing here reads the database or alters a value.
 */
#include "TourRules.h"

#include "core/OperatorPrompt.h"

namespace {

// Both limits are inclusive: with a smallest value of 1, 0 and 32768 are refused while 1 and 32767
// pass.
QString outOfRange(const QString& what, qint64 value, qint64 smallest) {
    if (value >= smallest && value <= TourRules::LargestNumber)
        return QString();
    return QStringLiteral("%1 %2 ile %3 arasında olmalıdır (%4 yazıldı).")
        .arg(what)
        .arg(smallest)
        .arg(TourRules::LargestNumber)
        .arg(value);
}

} // namespace

QString TourRules::numberProblem(qint64 turNo) {
    return outOfRange(QStringLiteral("Tur numarası"), turNo, 0);
}

// An empty name is accepted. The size counts UTF-16 units, so a character outside the basic plane
// counts as two.
QString TourRules::nameProblem(const QString& name) {
    if (name.size() <= NameLength)
        return QString();
    return QStringLiteral("Tur adı en fazla %1 karakter olabilir (%2 karakter yazıldı).")
        .arg(NameLength)
        .arg(name.size());
}

QString TourRules::pointCountProblem(qint64 pointCount) {
    return outOfRange(QStringLiteral("Nokta sayısı"), pointCount, 0);
}

QString TourRules::positionProblem(qint64 position) {
    return outOfRange(QStringLiteral("Kontrol noktasının sırası"), position, 1);
}

QString TourRules::pointProblem(qint64 sicil) {
    if (sicil >= 0 && sicil <= LargestNumber)
        return QString();
    return QStringLiteral("%1 numaralı kontrol noktası tura eklenemez: tur noktaları 0 ile %2 "
                          "arasındaki numaraları alır.")
        .arg(sicil)
        .arg(LargestNumber);
}

// Midnight is a valid time and passes; only a null or impossible QTime is refused.
QString TourRules::startTimeProblem(const QTime& start) {
    if (start.isValid())
        return QString();
    return QStringLiteral("Devriye başlangıç saati boş bırakılamaz: saati yazın ya da satırı "
                          "silin.");
}

bool TourRules::confirmDeletion(OperatorPrompt& prompt) {
    return prompt.ask(QStringLiteral("Bu Turu silmeyi seçtiniz!!!\nGeri dönülemez olarak silmeyi "
                                     "onaylıyor musunuz?"),
                      QStringLiteral("Silme"), PromptIcon::Warning, PromptButtons::YesNo,
                      PromptAnswer::No) == PromptAnswer::Yes;
}
