/*
 * Numbers new tours from a counter set when the dataset opens and raised on each insert.
 */
#include "NewTourDefaults.h"

#include "storage/Dataset.h"

#include <QTime>

void NewTourDefaults::TbTurAfterOpen(Dataset& tours) {
    if (tours.isEmpty()) {
        LastTurNo_ = 0;
        return;
    }
    // The last row holds the largest TURNO only because the tours are sorted by it.
    tours.last();
    LastTurNo_ = tours.fieldValue(QStringLiteral("TURNO")).toInt();
    tours.first();
}

void NewTourDefaults::TbTurAfterInsert(Dataset& tours) {
    ++LastTurNo_;
    tours.setFieldValue(QStringLiteral("TURNO"), LastTurNo_);
    tours.setFieldValue(QStringLiteral("AD"), QStringLiteral("Tur %1").arg(LastTurNo_));
    // Midnight is a valid time, unlike a default QTime, which is null.
    const QTime zero(0, 0);
    for (const char* field : {"TBASMAX", "TBASMIN", "TBITMAX", "TBITMIN", "TSUREMIN", "TSUREMAX"})
        tours.setFieldValue(QLatin1String(field), zero);
    tours.setFieldValue(QStringLiteral("NMAX"), 0);
    tours.setFieldValue(QStringLiteral("SIRALI"), QStringLiteral("F"));
}
