/*
 * Maps the header captions of an import file to column numbers once, in the constructor, so that
 * each later lookup of a value is a plain index. The table of names and the list of columns are
 * both indexed by the numeric value of DefinitionField. Problems are collected rather than thrown,
 * and the caller has to look at them.
 */
#include "DefinitionCsvColumns.h"

#include "core/TurkishText.h"

namespace {

struct FieldNames {
    DefinitionField field;
    const char* caption;
    QStringList folded; // every spelling that names the field, folded
};

// The entries must stand in the order of the enum, because caption() picks them by its numeric
// value. Spellings are stored already folded; one with a capital or a Turkish letter would never
// match.
const QList<FieldNames>& fieldNames() {
    static const QList<FieldNames> names = {
        {DefinitionField::Tur, "Tür", {"tur", "turu", "tip"}},
        {DefinitionField::No, "No", {"no", "sicil"}},
        {DefinitionField::Isim, "İsim", {"isim", "ad"}},
        {DefinitionField::Id, "ID", {"id", "tomid"}},
        {DefinitionField::Telefon, "Telefon", {"telefon", "tel"}},
        {DefinitionField::Adres, "Adres", {"adres"}},
        {DefinitionField::Aciklama, "Açıklama", {"aciklama"}},
    };
    return names;
}

// Must equal the number of DefinitionField values: it sizes columnOf_, which is indexed by them
// without a check.
constexpr int fieldCount = 7;

} // namespace

DefinitionCsvColumns::DefinitionCsvColumns(const QStringList& header)
    : header_(header), columnOf_(fieldCount, -1) {
    for (int column = 0; column < header.size(); ++column) {
        const int field = fieldOf(header.at(column));
        if (field < 0) {
            if (!header.at(column).trimmed().isEmpty())
                unknown_.append(header.at(column).trimmed());
            continue;
        }
        // The first column keeps the field; a repeated one is only reported. With "No;Tür;SICIL",
        // No stays at column 0 and column 2 becomes a problem.
        if (columnOf_[field] >= 0)
            problems_.append(QStringLiteral("Başlıkta \"%1\" sütunu iki kez var")
                                 .arg(caption(DefinitionField(field))));
        else
            columnOf_[field] = column;
    }
    if (!has(DefinitionField::Tur))
        problems_.prepend(QStringLiteral("Başlıkta \"Tür\" sütunu yok"));
}

bool DefinitionCsvColumns::has(DefinitionField field) const {
    return columnOf_[int(field)] >= 0;
}

QString DefinitionCsvColumns::value(const QStringList& fields, DefinitionField field) const {
    const int column = columnOf_[int(field)];
    if (column < 0 || column >= fields.size())
        return QString();
    return fields.at(column).trimmed();
}

QString DefinitionCsvColumns::caption(DefinitionField field) {
    return QString::fromUtf8(fieldNames().at(int(field)).caption);
}

int DefinitionCsvColumns::fieldOf(const QString& caption) {
    QString folded = TurkishText::folded(caption);
    // The colon goes after folding, and blanks before it go too: "Tel :" ends up as "tel".
    if (folded.endsWith(QLatin1Char(':')))
        folded = folded.chopped(1).trimmed();
    for (const FieldNames& names : fieldNames()) {
        if (names.folded.contains(folded))
            return int(names.field);
    }
    return -1;
}
