/*
 * Runs a select and hands out its rows in batches, running it again when the result is lost
 * midway. Opening stores the connection name, text and values, since a rerun builds its query from
 * these alone. Each delivered row is counted, which tells a rerun how many to pass over.
 */
#include "DatasetCursor.h"

#include "StorageErrors.h"
#include "core/AppError.h"

#include <QSqlError>
#include <QSqlQuery>

DatasetCursor::DatasetCursor() = default;

DatasetCursor::~DatasetCursor() = default;

bool DatasetCursor::execute() {
    // The false keeps this lookup from opening a connection that is closed.
    query_ = std::make_unique<QSqlQuery>(QSqlDatabase::database(connectionName_, false));
    query_->setForwardOnly(true);
    bool done = query_->prepare(text_);
    for (const QVariant& value : values_)
        query_->addBindValue(value);
    return done && query_->exec();
}

void DatasetCursor::open(const QSqlDatabase& connection, const QString& text,
                         const QVariantList& values) {
    close();
    connectionName_ = connection.connectionName();
    text_ = text;
    values_ = values;
    if (!execute()) {
        // The message must be copied out before reset() frees the query that holds it.
        const QString server = StorageErrors::serverText(query_->lastError());
        query_.reset();
        throw AppError(StorageErrors::describe(QStringLiteral("Veri kümesi açılamadı: "), server));
    }
    columns_ = query_->record();
}

void DatasetCursor::close() {
    query_.reset();
    delivered_ = 0;
}

bool DatasetCursor::reopenPastReadRows() {
    if (!execute())
        return false;
    for (qsizetype row = 0; row < delivered_; ++row) {
        if (!query_->next())
            return false;
    }
    return true;
}

// With 100 rows and a count of 50, two reads return true and the third returns false with nothing
// appended.
bool DatasetCursor::read(qsizetype count, QList<Row>& rows) {
    if (!query_)
        return false;
    const int columnCount = columns_.count();
    for (qsizetype n = 0; n < count; ++n) {
        bool found = query_->next();
        // next() returns false at the end as well as on an error, so only a valid lastError leads
        // to a rerun.
        if (!found && query_->lastError().isValid() && reopenPastReadRows())
            found = query_->next();
        if (!found) {
            close();
            return false;
        }
        Row row;
        row.reserve(columnCount);
        for (int column = 0; column < columnCount; ++column)
            row.append(query_->value(column));
        rows.append(std::move(row));
        ++delivered_;
    }
    return true;
}
