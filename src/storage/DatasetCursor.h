#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

class QSqlQuery;

// The rows of a select read forward a batch at a time, so that a dataset over a
// large table shows before all its rows are read. Each row is kept as its bare
// values: a QSqlRecord per row would carry every field's description along.
//
// The statement runs in the connection's transaction, and ending that
// transaction (a commit elsewhere in the window) closes the server's cursor. A
// read that finds its cursor closed runs the statement again and passes over the
// rows already read, so the reader never sees the commit.
class DatasetCursor {
public:
    using Row = QList<QVariant>;

    DatasetCursor();
    ~DatasetCursor();
    DatasetCursor(const DatasetCursor&) = delete;
    DatasetCursor& operator=(const DatasetCursor&) = delete;

    // Runs the statement; throws AppError "Veri kümesi açılamadı: " + the server's
    // message.
    void open(const QSqlDatabase& connection, const QString& text, const QVariantList& values);
    // The columns of the rows, without values.
    QSqlRecord columns() const { return columns_; }
    // Appends up to `count` rows to `rows`; false once the statement has no more
    // rows (the statement is then freed).
    bool read(qsizetype count, QList<Row>& rows);
    bool isOpen() const { return query_ != nullptr; }
    void close();

private:
    bool execute();
    bool reopenPastReadRows();

    std::unique_ptr<QSqlQuery> query_;
    QString connectionName_;
    QString text_;
    QVariantList values_;
    QSqlRecord columns_;
    qsizetype delivered_ = 0;
};
