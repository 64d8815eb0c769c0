#include "MainDatabaseCopy.h"

#include "Dataset.h"
#include "TFrZData.h"
#include "core/AppConfig.h"
#include "core/AppError.h"
#include "core/DatabaseFileCopy.h"

#include <QPointer>
#include <QSqlError>

#include <optional>

MainDatabaseCopy::MainDatabaseCopy(TFrZData& data) : data_(data) {}

bool MainDatabaseCopy::copyTo(const QString& target) {
    struct OpenDataset {
        QPointer<Dataset> dataset;
        int row;
    };
    QList<OpenDataset> reopen;
    for (Dataset* dataset : Dataset::openOn(data_.ZCon().connectionName()))
        reopen.append({dataset, dataset->recNo()});

    // The hooks run inside the copy, whose attach step must not throw: a failed
    // reattach is kept and raised once the copy has returned.
    const bool autoCommit = data_.mainAutoCommit();
    std::optional<QString> attachError;
    DatabaseFileCopy copy({[&] {
                               for (const OpenDataset& entry : reopen)
                                   entry.dataset->close();
                               data_.setMainAutoCommit(true); // commits, ends the transaction
                               data_.ZCon().close();
                           },
                           [&] {
                               QSqlDatabase main = data_.ZCon();
                               if (!main.open()) {
                                   attachError = main.lastError().text();
                                   return;
                               }
                               data_.setMainAutoCommit(autoCommit);
                           }});
    const bool copied = copy.copy(AppConfig.VeriTabani + MainDbName, target);
    errorText_ = copy.errorText();
    if (attachError) {
        QString text = QStringLiteral("Veritabanına yeniden bağlanılamadı: ") + *attachError;
        if (!copied)
            text = errorText_ + QLatin1Char('\n') + text;
        throw AppError(text);
    }
    for (const OpenDataset& entry : reopen) {
        if (!entry.dataset)
            continue;
        entry.dataset->open();
        if (entry.row >= 0 && entry.row < entry.dataset->recordCount())
            entry.dataset->setRecNo(entry.row);
    }
    return copied;
}
