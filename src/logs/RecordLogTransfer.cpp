/*
 * Copies the open list row by row into a rebuild table through one prepared insert. run() makes
 * sure the table exists, prepares the statement once and rebinds three values for each row, while
 * the result counts written and refused rows. patrolValues decides TIP and SICIL, and
 * skippedMessage turns the result into text afterwards.
 */
#include "RecordLogTransfer.h"

#include "RecordLogList.h"
#include "core/AppError.h"
#include "core/OperatorPrompt.h"
#include "storage/Dataset.h"
#include "storage/SqlNames.h"
#include "storage/StorageErrors.h"
#include "storage/TFrZData.h"
#include "storage/TableSchema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int rebuildProbeNumber = 1;

struct PatrolValues {
    QVariant tip;
    QVariant sicil;
};

// TIP and SICIL of one list row.
PatrolValues patrolValues(const Dataset& qryLog, int row) {
    const int eventTip =
        RecordLogList::eventTip(qryLog.value(row, QStringLiteral("DOSYAADI")).toString().trimmed());
    // An event keeps its own TIP and a null SICIL even when the join found a definition for its
    // TOMID. The nulls here and below carry a type, so the bound parameter has one too.
    if (eventTip != 0)
        return {eventTip, QVariant(QMetaType(QMetaType::Double))};
    const QVariant tip = qryLog.value(row, QStringLiteral("TIP"));
    const QVariant sicil = qryLog.value(row, QStringLiteral("SICIL"));
    return {tip.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(tip.toInt()),
            sicil.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(sicil.toDouble())};
}

} // namespace

RecordLogTransfer::RecordLogTransfer(TFrZData& data, OperatorPrompt& prompt)
    : data_(data), prompt_(prompt) {}

RecordLogTransferResult RecordLogTransfer::run(const Dataset& qryLog, const QString& table) {
    const QSqlDatabase log = data_.ZConLog();
    if (TableSchema::columns(log, table).isEmpty()) {
        throw AppError(
            QStringLiteral("%1 tablosu yok: önce \"Güncelle\" çalıştırılmalı.").arg(table));
    }
    QSqlQuery insert(log);
    // A placeholder cannot stand for a table name, so the name goes into the text through
    // SqlNames. KALEMNO is the same for all rows and is written in as well, leaving positions 0 to
    // 2 for ZAMAN, TIP and SICIL.
    if (!insert.prepare(QStringLiteral("INSERT INTO %1 (KALEMNO, ZAMAN, TIP, SICIL) "
                                       "VALUES (%2, ?, ?, ?)")
                            .arg(SqlNames::tableIdentifier(table))
                            .arg(rebuildProbeNumber))) {
        throw AppError(StorageErrors::describe(QStringLiteral("Kayıtlar aktarılamadı: "),
                                               StorageErrors::serverText(insert.lastError())));
    }
    RecordLogTransferResult result;
    const int count = qryLog.recordCount();
    for (int row = 0; row < count; ++row) {
        // With 3 rows the percentages are 33, 66 and 100. The product is taken in 64 bits because
        // an int would overflow past some 21 million rows; an empty list never reaches the
        // division.
        prompt_.progress(QStringLiteral("Kayıtlar Aktarılıyor : %1 / %2").arg(row + 1).arg(count),
                         int((qint64(row) + 1) * 100 / count));
        const PatrolValues values = patrolValues(qryLog, row);
        insert.bindValue(0, qryLog.value(row, QStringLiteral("ZAMAN")));
        insert.bindValue(1, values.tip);
        insert.bindValue(2, values.sicil);
        if (insert.exec()) {
            ++result.stored;
        } else {
            // The count is compared before it is raised, so only the first refusal stores its
            // message.
            if (result.skipped++ == 0)
                result.firstError = StorageErrors::serverText(insert.lastError());
        }
    }
    prompt_.progress(QStringLiteral("İşlem Tamamlandır"), 100);
    return result;
}

QString RecordLogTransfer::skippedMessage(const RecordLogTransferResult& result) {
    if (result.skipped == 0)
        return {};
    return QStringLiteral("%1 kayıt aktarılamadı.\nİlk hata: %2")
        .arg(result.skipped)
        .arg(result.firstError);
}
