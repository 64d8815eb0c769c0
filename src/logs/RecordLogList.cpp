/*
 * Feeds the record log's list from one joined query and works out two display texts for its rows.
 * The constructor installs the SQL and the calculated-field callbacks; open() then prepares the
 * index and the type names before the dataset opens, because Tur answers from the hash that
 * readTypeNames fills. Probe events are recognised by DOSYAADI alone, through eventTip, which the
 * name text, the row colouring and the transfer to the rebuild table share.
 */
#include "RecordLogList.h"

#include "core/AppError.h"
#include "storage/Dataset.h"
#include "storage/StorageErrors.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int guardTip = 1;

QString tomIdOf(const QSqlRecord& row) {
    // Blanks around the value, such as the padding of a fixed-width column, would make the
    // whole-string comparison in eventTip fail.
    return row.value(QStringLiteral("DOSYAADI")).toString().trimmed();
}

QString typeName(int tip) {
    switch (tip) {
    case 1:
        return QStringLiteral("GÜVENLİK GÖREVLİSİ");
    case 2:
        return QStringLiteral("Güvenlik Noktası");
    case 3:
        return QStringLiteral("Olay");
    default:
        return {};
    }
}

} // namespace

RecordLogList::RecordLogList(Dataset& qryLog) : qryLog_(qryLog) {
    qryLog_.setSql(sql());
    qryLog_.addCalculatedField(QStringLiteral("AdStr"),
                               [](const QSqlRecord& row) { return AdStr(row); });
    // This callback captures the object, unlike the one for AdStr, so the dataset must not
    // calculate rows after the list is gone.
    qryLog_.addCalculatedField(QStringLiteral("Tur"),
                               [this](const QSqlRecord& row) { return Tur(row); });
}

// UPPER on both sides: a TOMID typed in lower case still finds its records.
// ZAMAN then the file keeps records of the same second in a stable order.
QString RecordLogList::sql() {
    // ORDER BY counts select columns: 12 is ZAMAN and 11 is DOSYA_ADI. A column added or removed
    // before them changes the sort unless the numbers follow.
    return QStringLiteral(
        "SELECT L.TARIH, L.ISLEM, L.SAAT, L.DOSYAADI, L.ACIKLAMA1, "
        "T.TIP, T.SICIL, T.AD, T.TOMID, T.ID, "
        "L.ACIKLAMA1 AS DOSYA_ADI, CAST(L.SAAT AS TIMESTAMP) AS ZAMAN "
        "FROM LOGKAYIT L LEFT JOIN TANIMLAR T ON UPPER(T.TOMID) = UPPER(L.DOSYAADI) "
        "ORDER BY 12, 11");
}

void RecordLogList::open(const QSqlDatabase& log) {
    qryLog_.close();
    ensureTomIdIndex(log);
    readTypeNames(log);
    qryLog_.setConnection(log);
    qryLog_.open();
}

void RecordLogList::ensureTomIdIndex(const QSqlDatabase& log) {
    // Firebird stores unquoted names in upper case, so the constant must be upper case for the
    // lookup to find the index made below.
    const QString index = QStringLiteral("TANIMLAR_TOMID_UPPER");
    QSqlQuery query(log);
    query.prepare(QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?"));
    query.addBindValue(index);
    if (!query.exec() || query.next())
        return;
    query.exec(QStringLiteral("CREATE INDEX %1 ON TANIMLAR COMPUTED BY (UPPER(TOMID))").arg(index));
}

void RecordLogList::readTypeNames(const QSqlDatabase& log) {
    QSqlQuery query(log);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT DISTINCT TIP FROM TANIMLAR"))) {
        throw AppError(StorageErrors::describe(QStringLiteral("Tanım türleri okunamadı: "),
                                               StorageErrors::serverText(query.lastError())));
    }
    // Cleared only once the query has succeeded, so a failed read leaves the earlier names in
    // place.
    typeNames_.clear();
    while (query.next()) {
        const int tip = query.value(0).toInt();
        // A null TIP reads as 0, which has no name, and is left out like any other unnamed TIP.
        if (!typeName(tip).isEmpty())
            typeNames_.insert(tip, typeName(tip));
    }
}

int RecordLogList::eventTip(const QString& tomId) {
    if (tomId.compare(metalContactTomId(), Qt::CaseInsensitive) == 0)
        return 32;
    if (tomId.compare(manyUndefinedTomId(), Qt::CaseInsensitive) == 0)
        return 64;
    return 0;
}

QString RecordLogList::AdStr(const QSqlRecord& row) {
    // The event test comes first, so a definition that carries an event's TOMID does not show its
    // AD.
    switch (eventTip(tomIdOf(row))) {
    case 32:
        return QStringLiteral("(Metal Teması)");
    case 64:
        return QStringLiteral("(Çok Sayıda Tanımsız TOM)");
    default:
        return row.value(QStringLiteral("AD")).toString();
    }
}

QString RecordLogList::Tur(const QSqlRecord& row) const {
    const QVariant tip = row.value(QStringLiteral("TIP"));
    return tip.isNull() ? QString() : typeNames_.value(tip.toInt());
}

bool RecordLogList::isGuardRow(int row) const {
    const QVariant tip = qryLog_.value(row, QStringLiteral("TIP"));
    return !tip.isNull() && tip.toInt() == guardTip;
}

bool RecordLogList::isEventRow(int row) const {
    return eventTip(qryLog_.value(row, QStringLiteral("DOSYAADI")).toString().trimmed()) != 0;
}
