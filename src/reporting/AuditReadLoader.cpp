#include "AuditReadLoader.h"

#include "storage/RecordQueryReader.h"

std::vector<AuditRead> AuditReadLoader::load(const QSqlDatabase& database,
                                             const QString& recordQuery) {
    std::vector<AuditRead> reads;
    RecordQueryReader::forEach(database, recordQuery, [&](const PatrolRead& row) {
        reads.push_back({row.KALEMNO, AuditTimeFromDayCount(row.ZAMAN), row.KAYITNO, row.SICIL,
                         row.TIP, sharedName(row)});
    });
    return reads;
}

QString AuditReadLoader::sharedName(const PatrolRead& read) {
    if (read.AD.isEmpty())
        return {};
    const quint64 key = (quint64(quint32(read.TIP)) << 32) | quint32(read.SICIL);
    QString& shared = names_[key];
    // One query reads the names in one snapshot, so a definition keeps its name;
    // the comparison only guards against taking another text for it.
    if (shared != read.AD)
        shared = read.AD;
    return shared;
}
