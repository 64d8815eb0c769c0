// The definition import (DefinitionCsvImport::run) of 10 000 definitions from a
// CSV file, against the bare cost of the same rows: one prepared INSERT of the
// same columns executed per row in one transaction, the values already in
// memory (goal: ratio <= 1.5). The import reads and decodes the file, checks
// every line, reads TANIMLAR for the keys and TOMIDs it holds, then writes and
// commits. Each measurement writes into a fresh main database; the two kinds
// alternate; median of the rounds.
#include "BenchSupport.h"
#include "core/AppError.h"
#include "definitions/DefinitionCsvImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QVariantList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int Definitions = 10000;
constexpr int Rounds = 3;
constexpr quint32 TomBase = 0xB1C2D300;

// Guards, checkpoints, event codes and vehicles in turn, each with a TOM, a
// Turkish name, a telephone and an address, as a site's list has them.
QVariantList rowOf(int i) {
    const int tip = 1 + i % 4;
    return {tip,
            double(i + 1),
            QStringLiteral("Güvenlik Noktası Çığ %1").arg(i + 1),
            QStringLiteral("0000%1").arg(TomBase + quint32(i), 8, 16, QLatin1Char('0')).toUpper(),
            QStringLiteral("0212 555 %1").arg(i % 10000, 4, 10, QLatin1Char('0')),
            QStringLiteral("Şehit Öğretmen Sk. No %1 Üsküdar").arg(i % 200),
            QStringLiteral("Kat %1").arg(i % 12)};
}

std::vector<QVariantList> definitionRows() {
    std::vector<QVariantList> rows;
    rows.reserve(Definitions);
    for (int i = 0; i < Definitions; ++i)
        rows.push_back(rowOf(i));
    return rows;
}

QString csvLine(const QVariantList& row) {
    QStringList fields;
    for (const QVariant& value : row)
        fields.append(value.toString());
    return fields.join(QLatin1Char(';')) + QLatin1Char('\n');
}

void writeFile(const QString& path, const std::vector<QVariantList>& rows) {
    QString text = QStringLiteral("Tür;No;İsim;ID;Telefon;Adres;Açıklama\n");
    for (const QVariantList& row : rows)
        text += csvLine(row);
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        benchFail(QStringLiteral("cannot write %1").arg(path));
}

// A fresh main database whose connection commits statement by statement (the
// import and the baseline take their own transaction).
std::unique_ptr<FreshDatabaseHome> freshHome() {
    auto home = std::make_unique<FreshDatabaseHome>();
    home->data.setMainAutoCommit(true);
    return home;
}

void baselineInsert(QSqlDatabase database, const std::vector<QVariantList>& rows) {
    if (!database.transaction())
        benchFail(QStringLiteral("baseline: no transaction"));
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO TANIMLAR (TIP, SICIL, AD, TOMID, TEL, ADRES, "
                                  "ACIKLAMA) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const QVariantList& row : rows) {
        for (int column = 0; column < row.size(); ++column)
            insert.bindValue(column, row.at(column));
        if (!insert.exec())
            benchFail(insert.lastError().text());
    }
    insert.finish();
    if (!database.commit())
        benchFail(database.lastError().text());
}

int importFile(const QSqlDatabase& database, const QString& path) {
    try {
        const DefinitionImportResult result = DefinitionCsvImport::run(database, path, false);
        if (!result.refusals.isEmpty())
            benchFail(QStringLiteral("line %1 refused: %2")
                          .arg(result.refusals.first().line)
                          .arg(result.refusals.first().reason));
        return result.stored;
    } catch (const AppError& error) {
        benchFail(error.message());
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    BenchHome bench;
    const std::vector<QVariantList> rows = definitionRows();
    const QString path = bench.folder.path() + QStringLiteral("/tanimlar.csv");
    writeFile(path, rows);

    std::vector<double> imports;
    std::vector<double> baselines;
    int stored = 0;
    for (int round = 0; round < Rounds; ++round) {
        {
            auto home = freshHome();
            baselines.push_back(timeMs([&] { baselineInsert(home->data.ZCon(), rows); }));
        }
        auto home = freshHome();
        imports.push_back(timeMs([&] { stored = importFile(home->data.ZCon(), path); }));
    }

    printAgainstBaseline(
        QStringLiteral("import of %1 definitions from a CSV file (%2 stored)")
            .arg(Definitions)
            .arg(stored),
        median(imports),
        QStringLiteral("baseline, same rows, one prepared INSERT in one transaction"),
        median(baselines), Rounds);
    return 0;
}
