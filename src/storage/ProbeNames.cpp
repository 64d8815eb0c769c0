/*
 * Looks up one probe's name with a single prepared query per call and caches nothing, so a renamed
 * probe shows at the next call.
 */
#include "ProbeNames.h"

#include "StorageErrors.h"
#include "core/AppError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int LargestProbeNumberInTable = 32767;

} // namespace

std::optional<QString> ProbeNames::nameOf(quint16 number) const {
    // Numbers from 32768 to 65535 fit quint16 but not the column, and are answered without a
    // query.
    if (number > LargestProbeNumberInTable)
        return std::nullopt;
    QSqlQuery query(database_);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT AD FROM VARDELON WHERE SNO = ?"));
    query.addBindValue(int(number));
    if (!query.exec()) {
        throw AppError(QStringLiteral("Vardelon adı okunamadı: ") +
                       StorageErrors::serverText(query.lastError()));
    }
    if (!query.next())
        return std::nullopt;
    // A row whose AD is NULL gives an empty name, not nullopt.
    return query.value(0).toString().trimmed();
}
