/*
 * Turns a status vector into message text, an exception or a yes-or-no answer. The last two ask
 * failed() first, so a vector without an error raises nothing and is no refusal.
 */
#include "FirebirdStatus.h"

#include "FirebirdError.h"
#include "StorageErrors.h"

#include <QStringList>

QString FirebirdStatus::text(const ISC_STATUS* status, const QString& separator) {
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS* cursor = status;
    // Each call moves the cursor past the message it wrote and returns 0 at the end, so the
    // caller's pointer stays where it was.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines.append(QString::fromUtf8(buffer));
    return lines.join(separator);
}

void FirebirdStatus::check(const ISC_STATUS* status, const QString& prefix) {
    if (!failed(status))
        return;
    const QString serverText = text(status, QStringLiteral(" - "));
    throw FirebirdError(StorageErrors::describe(prefix, serverText), serverText);
}

bool FirebirdStatus::isContentRefusal(const ISC_STATUS* status) {
    return failed(status) && StorageErrors::isContentRefusal(static_cast<int>(isc_sqlcode(status)));
}
