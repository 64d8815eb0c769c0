/*
 * Checks one CSV record field by field and builds a definition from it. A reader object lives for
 * a single read() call; its steps fill the shared outcome_, either setting a field of the
 * definition or adding a reason. A failed step does not stop the following ones, so the operator
 * sees the faults of a line together. The definition may be half filled when there are reasons, so
 * callers must look at the reasons first.
 */
#include "DefinitionRowReader.h"

#include "core/TipNames.h"
#include "core/TurkishText.h"
#include "core/Windows1254Codec.h"

#include <QRegularExpression>
#include <optional>

namespace {

constexpr int LastTip = 4;

// A whole number with an optional sign; nothing for anything else. Values too
// large for any check come back as MaxSicil + 1.
std::optional<qint64> wholeNumber(const QString& text) {
    // Leading zeros stay outside the second group, but one digit is always left for it: "0017"
    // gives "17" and "000" gives "0". The length tested below thus counts significant digits.
    static const QRegularExpression digits(QStringLiteral("^([+-]?)0*([0-9]+)$"));
    const QRegularExpressionMatch match = digits.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString magnitude = match.captured(2);
    // Ten digits fit a qint64 with ease; longer texts are not converted at all, so nothing can
    // overflow. With a minus sign the capped value becomes negative and fails the lower bound
    // instead.
    const qint64 value =
        magnitude.size() > 10 ? ImportedDefinition::MaxSicil + 1 : magnitude.toLongLong();
    return match.captured(1) == QLatin1String("-") ? -value : value;
}

std::optional<int> tipByName(const QString& text) {
    // Both sides are folded the same way, so the spelling of the name in the file need not match
    // in case.
    const QString folded = TurkishText::folded(text);
    for (int tip = 1; tip <= LastTip; ++tip) {
        if (TurkishText::folded(TipNames[size_t(tip)]) == folded)
            return tip;
    }
    return std::nullopt;
}

bool fitsCodePage(const QString& text) {
    // A character the code page lacks cannot survive the way there and back, so a difference
    // reveals it.
    return Windows1254Codec::decode(Windows1254Codec::encode(text)) == text;
}

} // namespace

DefinitionRowReader::DefinitionRowReader(const CsvRecord& record,
                                         const DefinitionCsvColumns& columns)
    : record_(record), columns_(columns) {
    // Set before any check, because FileDuplicates later names this line to those that repeat it.
    outcome_.definition.line = record.line;
}

DefinitionRowReader::Outcome DefinitionRowReader::read(const CsvRecord& record,
                                                       const DefinitionCsvColumns& columns) {
    DefinitionRowReader reader(record, columns);
    // An open quote swallows the rest of the file into one field, so further checks would only
    // report faults that follow from it.
    if (record.unterminatedQuote) {
        reader.outcome_.reasons.append(
            QStringLiteral("Tırnak kapanmamış: kayıt dosyanın sonuna kadar sürüyor"));
        return reader.outcome_;
    }
    reader.checkExtraFields();
    reader.readTip();
    reader.readSicil();
    reader.readTexts();
    reader.readTomId();
    return reader.outcome_;
}

bool DefinitionRowReader::isBlank(const CsvRecord& record) {
    for (const QString& field : record.fields) {
        if (!field.trimmed().isEmpty())
            return false;
    }
    // An open quote followed by nothing but blanks is still a fault; calling it blank would make
    // the parser skip it without a word.
    return !record.unterminatedQuote;
}

void DefinitionRowReader::readTip() {
    const QString text = columns_.value(record_.fields, DefinitionField::Tur);
    if (text.isEmpty()) {
        outcome_.reasons.append(QStringLiteral("Tür boş"));
        return;
    }
    const std::optional<qint64> number = wholeNumber(text);
    // A text that is a number is never tried as a name: "04" gives 4, while "7" is unknown at
    // once.
    const std::optional<int> tip =
        number
            ? (*number >= 1 && *number <= LastTip ? std::optional<int>(int(*number)) : std::nullopt)
            : tipByName(text);
    if (tip)
        outcome_.definition.tip = *tip;
    else
        outcome_.reasons.append(QStringLiteral("Tür bilinmiyor: \"%1\"").arg(text));
}

void DefinitionRowReader::readSicil() {
    const QString text = columns_.value(record_.fields, DefinitionField::No);
    if (text.isEmpty())
        return;
    // The branches run from form to range: "12,5" is no whole number, "-3" is below 1, "16777216"
    // is one too many. The messages quote the text as read, since the number may have been capped.
    const std::optional<qint64> number = wholeNumber(text);
    if (!number)
        outcome_.reasons.append(QStringLiteral("No bir tam sayı değil: \"%1\"").arg(text));
    else if (*number < 1)
        outcome_.reasons.append(QStringLiteral("No 1'den küçük: %1").arg(text));
    else if (*number > ImportedDefinition::MaxSicil)
        outcome_.reasons.append(QStringLiteral("No 16 777 215'ten büyük: %1").arg(text));
    else
        outcome_.definition.sicil = *number;
}

void DefinitionRowReader::readTexts() {
    outcome_.definition.ad = text(DefinitionField::Isim, 40);
    outcome_.definition.tel = text(DefinitionField::Telefon, 15);
    outcome_.definition.adres = text(DefinitionField::Adres, 100);
    outcome_.definition.aciklama = text(DefinitionField::Aciklama, 50);
}

QString DefinitionRowReader::text(DefinitionField field, int maxLength) {
    const QString value = columns_.value(record_.fields, field);
    const QString caption = DefinitionCsvColumns::caption(field);
    // Length and characters are judged independently, so one field can add two reasons. The value
    // is returned uncut even then; the reasons keep it from being accepted.
    if (value.size() > maxLength)
        outcome_.reasons.append(QStringLiteral("%1 %2 karakterden uzun (%3 karakter)")
                                    .arg(caption)
                                    .arg(maxLength)
                                    .arg(value.size()));
    if (!fitsCodePage(value))
        outcome_.reasons.append(
            QStringLiteral("%1, Türkçe kod sayfasında (Windows-1254) olmayan bir karakter içeriyor")
                .arg(caption));
    return value;
}

void DefinitionRowReader::readTomId() {
    // The prefix is optional, and eight digits that begin with zeros are still taken whole:
    // "00001234" becomes "000000001234", not a prefix with four digits.
    static const QRegularExpression tomId(QStringLiteral("^(0000)?([0-9A-Fa-f]{8})$"));
    const QString text = columns_.value(record_.fields, DefinitionField::Id);
    if (text.isEmpty())
        return;
    const QRegularExpressionMatch match = tomId.match(text);
    if (match.hasMatch())
        outcome_.definition.tomId = QStringLiteral("0000") + match.captured(2).toUpper();
    else
        outcome_.reasons.append(
            QStringLiteral("ID bir TOM kimliği değil: \"%1\" (8 onaltılık rakam ya da \"0000\" "
                           "ve 8 onaltılık rakam beklenir)")
                .arg(text));
}

void DefinitionRowReader::checkExtraFields() {
    // Fields past the header's width belong to no column. Blank ones, as trailing separators leave
    // them, are tolerated; the first with a value gives one reason for the whole record.
    for (qsizetype i = columns_.headerSize(); i < record_.fields.size(); ++i) {
        if (!record_.fields.at(i).trimmed().isEmpty()) {
            outcome_.reasons.append(QStringLiteral("Başlıkta sütunu olmayan bir alanda değer var"));
            return;
        }
    }
}
