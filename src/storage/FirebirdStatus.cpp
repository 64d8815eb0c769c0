#include "FirebirdStatus.h"

#include "StorageErrors.h"
#include "core/AppError.h"

#include <QStringList>

QString FirebirdStatus::text(const ISC_STATUS* status, const QString& separator) {
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines.append(QString::fromUtf8(buffer));
    return lines.join(separator);
}

void FirebirdStatus::check(const ISC_STATUS* status, const QString& prefix) {
    if (failed(status))
        throw AppError(StorageErrors::describe(prefix, text(status, QStringLiteral(" - "))));
}
