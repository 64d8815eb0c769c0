#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QSqlQueryModel;

// A window's view of a table or of a query's rows on one connection. Windows own
// their datasets as children, so AttachYearlyTables and CloseWindowDatasets find
// them.
//
// Tag: 0 a fixed table, 1 the current AR table, 2 the current DE table; any other
// value means nothing to the storage layer. A table name is a placeholder until it
// is set (year tables are retargeted before they open).
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class Kind { Table, Query };

    explicit Dataset(Kind kind, QObject* parent = nullptr);
    ~Dataset() override;

    Kind kind() const { return kind_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    QString tableName() const { return tableName_; }
    // Throws AppError on an open dataset: close it first.
    void setTableName(const QString& name);
    QString sql() const { return sql_; }
    void setSql(const QString& sql);

    // The connection is kept by name and looked up on every open.
    QString connectionName() const { return connectionName_; }
    void setConnection(const QSqlDatabase& connection);
    void setConnectionName(const QString& name);

    // Runs the table's select (or the query); throws AppError with the server's
    // message, the dataset then stays closed.
    void open();
    void close();
    bool isOpen() const { return open_; }
    void setActive(bool active);

    // The rows; empty while closed.
    QSqlQueryModel* model() const { return model_; }
    // Every row fetched and counted (the model fetches lazily).
    int recordCount();
    QVariant value(int row, const QString& field) const;

    // Closes every dataset on the connection; the connection is about to close.
    static void closeAllOn(const QString& connectionName);

signals:
    void afterOpen();
    void afterClose();

private:
    QString selectText() const;
    void requireClosed(const char* what) const;

    Kind kind_;
    int tag_ = 0;
    QString tableName_;
    QString sql_;
    QString connectionName_;
    bool open_ = false;
    QSqlQueryModel* model_;
};
