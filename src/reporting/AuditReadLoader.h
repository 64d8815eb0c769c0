#pragma once

#include "audit/AuditRead.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <vector>

struct PatrolRead;

// Turns the rows of a patrol-record query into the audit's reads, row by row as
// the database delivers them, in probe, time and record-number order.
//
// A year of reads names only the few hundred definitions of the installation:
// every read of the same definition shares one copy of its name instead of
// holding a text of its own, which keeps a million reads within a few tens of
// megabytes.
class AuditReadLoader {
public:
    // Raises AppError with the server's message when the query fails; the empty
    // text gives no reads.
    std::vector<AuditRead> load(const QSqlDatabase& database, const QString& recordQuery);

private:
    QString sharedName(const PatrolRead& read);

    QHash<quint64, QString> names_; // by TIP and SICIL
};
