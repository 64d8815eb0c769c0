/*
 * Turns rows of Firebird's system tables into short texts, one line per object. Simple lists pass
 * from one query through texts(). Constraints and indexes take a second query per row, in
 * segments(), to gather their columns, so their first query packs several fields into one string
 * joined by '|', which is split again here. The reader keeps only a reference to the connection,
 * which must therefore outlive it.
 */
#include "SchemaReader.h"

namespace {

// An SQL fragment put in place of %1 by columns() and domain(); both queries must give RDB$FIELDS
// the alias F. A type code outside the list becomes 'TYPE ' and its number, so a comparison shows
// the code instead of a null.
const char* const typeText = R"sql(
CASE F.RDB$FIELD_TYPE
    WHEN 7 THEN 'SMALLINT' WHEN 8 THEN 'INTEGER' WHEN 10 THEN 'FLOAT'
    WHEN 27 THEN 'DOUBLE PRECISION' WHEN 12 THEN 'DATE' WHEN 13 THEN 'TIME'
    WHEN 35 THEN 'TIMESTAMP' WHEN 16 THEN 'BIGINT'
    WHEN 14 THEN 'CHAR(' || F.RDB$CHARACTER_LENGTH || ')'
    WHEN 37 THEN 'VARCHAR(' || F.RDB$CHARACTER_LENGTH || ')'
    ELSE 'TYPE ' || F.RDB$FIELD_TYPE END)sql";

} // namespace

QStringList SchemaReader::texts(const QString& sql, const QVariantList& values) const {
    QStringList result;
    for (const QVariant& value : db_.column(sql, values))
        result.append(value.toString());
    return result;
}

QStringList SchemaReader::tables() const {
    return texts(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"));
}

QStringList SchemaReader::columns(const QString& table) const {
    // A column declared with a plain type gets a domain that Firebird names itself, starting with
    // RDB$, so the type is spelled out for those. A named domain keeps its name, as in "SIRALI
    // T_YESNO". The column's own null flag comes before the domain's, and 0 stands in when both
    // are null.
    return texts(QStringLiteral(R"sql(
SELECT TRIM(TRIM(RF.RDB$FIELD_NAME) || ' ' ||
       TRIM(IIF(RF.RDB$FIELD_SOURCE STARTING WITH 'RDB$', %1, RF.RDB$FIELD_SOURCE)) ||
       IIF(COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) = 1, ' NOT NULL', ''))
FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION)sql")
                     .arg(QString::fromLatin1(typeText)),
                 {table});
}

QString SchemaReader::segments(const QString& index) const {
    // The position order matters because (SICIL, ZAMAN) and (ZAMAN, SICIL) are different keys. An
    // index name that is not found gives an empty string.
    return texts(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS "
                                "WHERE RDB$INDEX_NAME = ? ORDER BY RDB$FIELD_POSITION"),
                 {index})
        .join(QStringLiteral(", "));
}

QStringList SchemaReader::constraints() const {
    QStringList result;
    // These three constraint types are each backed by an index, so all four fields have a value.
    // In SQL a null in any part would make the whole joined text null, and the split below would
    // then lack parts[3].
    const QVariantList rows = db_.column(QStringLiteral(
        "SELECT TRIM(RDB$CONSTRAINT_NAME) || '|' || TRIM(RDB$CONSTRAINT_TYPE) || '|' || "
        "TRIM(RDB$RELATION_NAME) || '|' || TRIM(RDB$INDEX_NAME) FROM RDB$RELATION_CONSTRAINTS "
        "WHERE RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') AND "
        "RDB$RELATION_NAME IN (SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
        "WHERE RDB$SYSTEM_FLAG = 0)"));
    for (const QVariant& row : rows) {
        const QStringList parts = row.toString().split(QLatin1Char('|'));
        result.append(
            QStringLiteral("%1 %2 %3 (%4)").arg(parts[0], parts[1], parts[2], segments(parts[3])));
    }
    // The query has no order of its own. Sorting by character code puts TUR1_PRIMARY before
    // TUR_PRIMARY, because '1' comes before '_'.
    result.sort();
    return result;
}

QStringList SchemaReader::indexes() const {
    QStringList result;
    const QVariantList rows = db_.column(QStringLiteral(
        "SELECT TRIM(I.RDB$INDEX_NAME) || '|' || TRIM(I.RDB$RELATION_NAME) || '|' || "
        "COALESCE(I.RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES I "
        "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
        "RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) ORDER BY 1"));
    for (const QVariant& row : rows) {
        const QStringList parts = row.toString().split(QLatin1Char('|'));
        // "ADNDX|GUZERGAH|0" becomes "ADNDX GUZERGAH (AD)". With flag 1 it would read "ADNDX
        // UNIQUE GUZERGAH (AD)"; the word brings its own space, so nothing extra is left when it
        // is absent.
        result.append(
            QStringLiteral("%1 %2%3 (%4)")
                .arg(parts[0],
                     parts[2] == QLatin1String("1") ? QStringLiteral("UNIQUE ") : QString(),
                     parts[1], segments(parts[0])));
    }
    // The finished texts sort differently from the joined ones: '|' comes after '1', but the space
    // that replaces it comes before, so ADNDX now precedes ADNDX1.
    result.sort();
    return result;
}

QStringList SchemaReader::generators() const {
    return texts(QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
}

QStringList SchemaReader::triggers() const {
    return texts(QStringLiteral(
        "SELECT TRIM(RDB$TRIGGER_NAME) || ' ' || TRIM(RDB$RELATION_NAME) || ' ' || "
        "TRIM(CASE RDB$TRIGGER_TYPE WHEN 1 THEN 'BEFORE INSERT' ELSE 'TYPE ' || RDB$TRIGGER_TYPE "
        "END) || ' ' || TRIM(IIF(COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0, 'ACTIVE', 'INACTIVE')) "
        "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
}

QString SchemaReader::domain(const QString& name) const {
    // Both sources need a value, since a null would blank the whole text, and each must fit in 200
    // characters for the cast. The stored sources already contain the words DEFAULT and CHECK.
    const QStringList rows =
        texts(QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME) || ' ' || %1 || ' ' || "
                             "TRIM(CAST(F.RDB$DEFAULT_SOURCE AS VARCHAR(200))) || ' ' || "
                             "TRIM(CAST(F.RDB$VALIDATION_SOURCE AS VARCHAR(200))) "
                             "FROM RDB$FIELDS F WHERE F.RDB$FIELD_NAME = ?")
                  .arg(QString::fromLatin1(typeText)),
              {name});
    // The sources keep the line breaks and spacing of the original statement; simplified() folds
    // them so a test can compare one plain line. An unknown domain gives an empty string.
    return rows.isEmpty() ? QString() : rows.first().simplified();
}
