/*
 * Imports definitions from a CSV file as a whole or not at all. The bytes are parsed into
 * definitions and refusals, then checked, numbered and named against the database, which may add
 * refusals to the same content. Only when no refusal is left, and it is not a dry run, are the
 * rows inserted and committed. Checking and inserting share one transaction.
 */
#include "DefinitionCsvImport.h"

#include "DefinitionCsvParser.h"
#include "DefinitionIndex.h"
#include "core/AppError.h"
#include "core/RegularFileReader.h"
#include "core/TipNames.h"
#include "storage/SqlStatement.h"
#include "storage/SqlTransaction.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString readFailure = QStringLiteral("Tanımlar okunamadı: ");
const QString writeFailure = QStringLiteral("Tanımlar kaydedilemedi: ");

// The keys TANIMLAR holds and its largest SICIL.
struct StoredKeys {
    // TIP with SICIL, the latter kept as the double the column delivers, so a lookup has to
    // convert its number to double as well.
    QSet<std::pair<int, double>> keys;
    // Starting from 0 makes the first automatic number 1 in an empty table.
    double largestSicil = 0;

    static StoredKeys load(const QSqlDatabase& database) {
        QSqlQuery query = SqlStatement::run(
            database, QStringLiteral("SELECT TIP, SICIL FROM TANIMLAR"), {}, readFailure);
        StoredKeys stored;
        while (query.next()) {
            const double sicil = query.value(1).toDouble();
            stored.keys.insert({query.value(0).toInt(), sicil});
            stored.largestSicil = std::max(stored.largestSicil, sicil);
        }
        return stored;
    }
};

// Checks the file's definitions against the database, numbers and names them.
class DatabaseCheck {
public:
    DatabaseCheck(const QSqlDatabase& database, DefinitionCsvContent& content)
        : stored_(StoredKeys::load(database)), tomIds_(DefinitionIndex::load(database)),
          content_(content) {}

    void run() {
        // Numbers given in the file count too, so an automatic number cannot meet an explicit one
        // further down. With 40 the largest stored and 50 the largest in the file, numbering
        // starts at 51. The largest SICIL is taken across every TIP, not per TIP.
        double next = std::floor(std::max(stored_.largestSicil, largestInFile())) + 1;
        for (ImportedDefinition& definition : content_.definitions) {
            // A SICIL of 0 stands for "no number given". When none can be assigned the other
            // checks are skipped, as there is no key to check.
            if (definition.sicil == 0 && !number(definition, next))
                continue;
            checkKey(definition);
            checkTomId(definition);
            // Has to follow the numbering, since the default name contains the number: type name,
            // blank, then for example 51.
            if (definition.ad.isEmpty())
                definition.ad =
                    TipName(definition.tip) + QLatin1Char(' ') + QString::number(definition.sicil);
        }
    }

private:
    double largestInFile() const {
        qint64 largest = 0;
        for (const ImportedDefinition& definition : content_.definitions)
            largest = std::max(largest, definition.sicil);
        return double(largest);
    }

    // False when the numbers are used up: the definition is refused.
    bool number(ImportedDefinition& definition, double& next) {
        // `next` is not advanced on refusal, so every later definition without a number is refused
        // as well, while those with their own number are still checked.
        if (next > double(ImportedDefinition::MaxSicil)) {
            refuse(definition,
                   QStringLiteral("No boş ve sıradaki boş numara 16 777 215'ten büyük"));
            return false;
        }
        definition.sicil = qint64(next);
        next += 1;
        return true;
    }

    void checkKey(const ImportedDefinition& definition) {
        // The key is the pair, so the same number under another TIP is no conflict.
        if (stored_.keys.contains({definition.tip, double(definition.sicil)}))
            refuse(definition,
                   QStringLiteral("Bu Tür ve No ile bir tanım veritabanında zaten var"));
    }

    // The window's own words for a TOM that is taken.
    void checkTomId(const ImportedDefinition& definition) {
        // A definition may come without a TOM, and several may do so; only a given one is looked
        // up.
        if (definition.tomId.isEmpty())
            return;
        const TomDefinition* owner = tomIds_.find(definition.tomId);
        if (owner)
            refuse(definition, QStringLiteral("Bu TOM, '%1' isminde ve Türü: '%2' olarak kayıtlı")
                                   .arg(owner->ad, TipName(owner->tip)));
    }

    void refuse(const ImportedDefinition& definition, const QString& reason) {
        // Refusing does not stop the run: one definition can collect several reasons, and the
        // operator sees those of the whole file at once.
        content_.refusals.append({definition.line, reason});
    }

    StoredKeys stored_;
    DefinitionIndex tomIds_;
    DefinitionCsvContent& content_;
};

QVariant orNull(const QString& text) {
    // A null QVariant binds as SQL NULL, so an absent text is stored as NULL and not as an empty
    // string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void insertAll(const QSqlDatabase& database, const QList<ImportedDefinition>& definitions) {
    // Prepared once and executed for each row; the values below must keep the order of the column
    // list.
    QSqlQuery insert = SqlStatement::prepare(
        database,
        QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID, TEL, ADRES, ACIKLAMA) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        writeFailure);
    for (const ImportedDefinition& definition : definitions) {
        SqlStatement::execute(insert,
                              {definition.tip, double(definition.sicil), definition.ad,
                               orNull(definition.tomId), orNull(definition.tel),
                               orNull(definition.adres), orNull(definition.aciklama)},
                              writeFailure);
    }
    // Releases the statement before the caller commits the transaction.
    insert.finish();
}

// The refusals in line order (the database's after the file's on the same
// line); a definition counts as accepted when its line has none.
DefinitionImportResult resultOf(const DefinitionCsvContent& content) {
    DefinitionImportResult result;
    result.unknownColumns = content.unknownColumns;
    result.refusals = content.refusals;
    // Stable, so refusals on the same line keep the order in which they were appended.
    std::stable_sort(
        result.refusals.begin(), result.refusals.end(),
        [](const DefinitionRefusal& a, const DefinitionRefusal& b) { return a.line < b.line; });
    QSet<int> refusedLines;
    for (const DefinitionRefusal& refusal : result.refusals)
        refusedLines.insert(refusal.line);
    for (const ImportedDefinition& definition : content.definitions)
        result.accepted += refusedLines.contains(definition.line) ? 0 : 1;
    return result;
}

} // namespace

DefinitionImportResult DefinitionCsvImport::run(const QSqlDatabase& database, const QString& path,
                                                bool dryRun) {
    const RegularFileReader::Result file =
        RegularFileReader::read(path, MaxFileSize, RegularFileReader::Links::Follow);
    // An unreadable file is an exception, unlike bad content, which comes back as refusals in the
    // result.
    if (!file.read())
        throw AppError(QStringLiteral("Dosya okunamadı: %1: %2").arg(path, file.problem));
    return runOnBytes(database, file.bytes, dryRun);
}

DefinitionImportResult DefinitionCsvImport::runOnBytes(const QSqlDatabase& database,
                                                       const QByteArray& bytes, bool dryRun) {
    DefinitionCsvContent content = DefinitionCsvParser::parse(bytes);
    // Opened before the check loads the stored keys, so those reads belong to the transaction that
    // later inserts.
    SqlTransaction transaction(database);
    DatabaseCheck(database, content).run();
    DefinitionImportResult result = resultOf(content);
    if (!result.refusals.isEmpty() || dryRun)
        return result; // the transaction rolls back: nothing was written
    insertAll(database, content.definitions);
    transaction.commit();
    // Set only once the commit has returned. A dry run therefore reports what would be accepted
    // without claiming it as stored.
    result.stored = result.accepted;
    return result;
}
