#pragma once

#include "DatasetCursor.h"
#include "DatasetTableModel.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

struct BoundStatement;

// One field of a dataset: a column of the rows or a calculated field.
struct DatasetField {
    QString name;
    QMetaType type;
    bool calculated = false;
};

// A window's view of a table or of a query's rows on one connection. Windows own
// their datasets as children, so AttachYearlyTables and CloseWindowDatasets find
// them.
//
// Tag: 0 a fixed table, 1 the current AR table, 2 the current DE table; any other
// value means nothing to the storage layer. A table name is a placeholder until it
// is set (year tables are retargeted before they open).
//
// Rows and the current row. A table dataset without a text filter counts its rows
// on opening and reads them a batch at a time as they are asked for (values of a
// row, moving to it); recordCount() is exact from the start. Query datasets and
// text-filtered tables read every row on opening. The dataset has a
// current row (recNo(), 0-based, -1 when empty) that first/prior/next/last and
// setRecNo move. bof() is true after first() or after prior() at the first row,
// eof() after last() or after next() at the last row; both are true while the
// dataset is empty or closed. Moving clears them.
//
// Editing (table datasets only; a query's rows are read-only). edit() copies the
// current row into an edit buffer (on an empty dataset it starts an insert); insert() puts a blank
// row before the current one, append() after the last one. setFieldValue changes the buffer; post()
// writes it with bound values on the dataset's connection, inside the
// connection's open transaction (the dataset never commits). A row is found by
// its primary key, read from the system tables; a table without a key is found by
// all its original column values and one row at most is changed (see
// RowStatements). A failing post throws AppError with the server's message and
// the dataset stays in Edit or Insert with the typed values kept; so does a post
// that finds its row no more (changed or deleted elsewhere since it was read). A
// posted row shows what was written; values the server fills in itself (defaults,
// triggers) show after refresh(). Moving to
// another row, refresh() and close() while editing post a changed buffer first
// and cancel an unchanged one. remove() deletes the current row without asking;
// beforeDelete may refuse it.
//
// Sort and filter (table datasets): setSort("AD") orders by columns of the table
// (checked against the system tables); setFilter selects rows whose field equals
// a value (bound, never spliced into the statement) or contains a text (matched
// here, literally, without regard to case by the Turkish rules: "şehir" finds
// "ŞEHİR"). Changing either re-reads an open dataset and goes to its first row.
// A row filter (tables and queries) keeps only the rows a rule of the caller's
// accepts, for matches the server cannot make; it is asked once per row read.
//
// Master and detail: setMaster links a table dataset to a master dataset through
// pairs of fields (master field, detail field). The detail then holds only the
// rows whose detail fields equal the master's current values; it reads its rows
// again when the master's current row or that row's key values change (a changed
// detail row is posted first), and holds no rows while the master is closed or
// empty. A row inserted into the detail starts with the master's key values.
//
// Grids and edit fields: model() is a table model of the rows that follows the
// dataset (see DatasetTableModel for binding views to the current row).
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class Kind { Table, Query };
    enum class State { Inactive, Browse, Edit, Insert };
    enum class FilterMatch { Equals, Contains };
    using Calculation = std::function<QVariant(const QSqlRecord& row)>;
    using RowFilter = std::function<bool(const QSqlRecord& row)>;
    // Why the edit buffer cannot be written; empty when it can.
    using PostCheck = std::function<QString(const QSqlRecord& buffer)>;
    // A master field and the detail field that must equal it.
    using KeyPair = std::pair<QString, QString>;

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
    // message, the dataset then stays closed. The current row is the first.
    void open();
    // Leaves editing first (see above); a failing post throws and keeps it open.
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    void setActive(bool active);

    // The rows as a table model; empty while closed.
    DatasetTableModel* model() const { return model_; }
    int recordCount() const { return int(rows_.size()) + unread_; }
    bool isEmpty() const { return recordCount() == 0; }
    // A value of any row (the edit buffer for the row being edited); calculated
    // fields too. Invalid for an unknown field or row.
    QVariant value(int row, const QString& field) const;
    // The same by field position (see fields()).
    QVariant valueAt(int row, int field) const;

    // Fields: the columns of the rows (while open), then the calculated fields.
    const QList<DatasetField>& fields() const { return fields_; }
    int fieldCount() const { return int(fields_.size()); }
    int fieldIndex(const QString& name) const; // -1 when unknown
    QString fieldName(int index) const;        // empty when out of range
    // The current row's value (the edit buffer while editing); AppError for an
    // unknown field, invalid QVariant while empty.
    QVariant fieldValue(const QString& name) const;
    // Changes the edit buffer; in Browse it starts edit() first. The value is
    // converted to the field's type ("" to null for a non-text field); AppError for
    // an unknown or calculated field or a value of the wrong kind.
    void setFieldValue(const QString& name, const QVariant& value);

    // Calculated fields are computed from a row whenever they are read.
    void addCalculatedField(const QString& name, Calculation calculation);

    // Links this table dataset to `master` (see above); nullptr unlinks. An open
    // dataset reads its rows again.
    void setMaster(Dataset* master, const QList<KeyPair>& keys);
    Dataset* master() const { return master_; }

    // Navigation.
    int recNo() const { return recNo_; }
    void setRecNo(int row);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    void first();
    void prior();
    void next();
    void last();

    // Editing.
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }
    bool isModified() const { return modified_; }
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    // Deletes the current row without asking. False when beforeDelete refused or
    // there is no row; AppError with the server's message when the delete fails.
    bool remove();
    // Reads the rows again and stays on the current row: found by its key, else
    // by its position.
    void refresh();
    // A rule the edit buffer must pass before post() writes it: a refused buffer
    // is an AppError with the check's text, and the dataset stays in Edit or
    // Insert with the typed values kept. An empty check accepts every buffer.
    void setPostCheck(PostCheck check) { postCheck_ = std::move(check); }

    // Sort: comma-separated column names, each optionally followed by DESC; empty
    // for the table's own order. AppError for a name that is not a column.
    QString sort() const { return sort_; }
    void setSort(const QString& sort);
    void setFilter(const QString& field, const QVariant& value,
                   FilterMatch match = FilterMatch::Equals);
    void clearFilter();
    bool isFiltered() const { return !filterField_.isEmpty(); }
    // An empty filter keeps every row. An open dataset reads its rows again.
    void setRowFilter(RowFilter filter);

    // Closes every dataset on the connection; the connection is about to close.
    // Changed buffers are posted; one whose post fails is discarded.
    static void closeAllOn(const QString& connectionName);
    // The open datasets on the connection, in creation order.
    static QList<Dataset*> openOn(const QString& connectionName);

signals:
    void afterOpen();
    void afterClose();
    void afterInsert();
    // Set `allow` to false to keep the row.
    void beforeDelete(bool& allow);
    void afterPost();
    void afterDelete();
    // The current row changed (also after open, refresh and delete).
    void afterScroll();
    void stateChanged(Dataset::State state);
    // Values shown changed: `row` is a row whose values changed, or -1 when the
    // rows themselves changed (read, inserted, removed).
    void dataChanged(int row);

private:
    using Row = DatasetCursor::Row;

    QSqlDatabase connection() const;
    QString selectText(QVariantList& values) const;
    QString sourceText(const QStringList& columns, QVariantList& values) const;
    QString orderByText(const QStringList& columns) const;
    QStringList filterConditions(const QStringList& columns, QVariantList& values) const;
    QStringList masterConditions(const QStringList& columns, QVariantList& values) const;
    bool filtersHere() const {
        return (!filterField_.isEmpty() && filterMatch_ == FilterMatch::Contains) || rowFilter_;
    }
    bool matchesFilter(const Row& row) const;
    QString columnNamed(const QStringList& columns, const QString& name) const;
    void readRows();
    int countRows(const QSqlDatabase& db, QVariantList& values) const;
    void readAllMatching();
    // Reads rows until `row` is read or no row is left unread.
    void readUpTo(int row) const;
    void dropMissingRows();
    void rebuildFields();
    QVariantList masterKey() const;
    void followMaster();
    void fillMasterKey();
    void requireClosed(const char* what) const;
    void requireTable(const char* what) const;
    void requireOpen() const;
    // Posts a changed buffer, cancels an unchanged one.
    void leaveEditing();
    void placeCursor(int row, bool bof, bool eof);
    void moveTo(int row, bool bof, bool eof);
    void rowsReplaced(int row, bool bof, bool eof);
    void setState(State state);
    void startInsert(int row);
    void removeCurrentRow();
    void execute(const QString& prefix, const BoundStatement& statement, bool needsOneRow) const;
    QSqlRecord rowRecord(int row) const;
    QSqlRecord recordOf(const Row& row) const;
    int rowWithKey(const QSqlRecord& key) const;
    QVariant calculatedValue(int index, int row) const;
    QVariant converted(int column, const QVariant& value) const;
    void reopenIfOpen();
    void closeDiscardingFailedPost();

    struct CalculatedField {
        QString name;
        Calculation calculation;
    };

    Kind kind_;
    int tag_ = 0;
    QString tableName_;
    QString sql_;
    QString connectionName_;
    State state_ = State::Inactive;
    QSqlRecord columns_;
    QList<DatasetField> fields_;
    // The rows read so far; `unread_` more follow them, still in the cursor.
    mutable QList<Row> rows_;
    mutable int unread_ = 0;
    mutable DatasetCursor cursor_;
    mutable bool dropScheduled_ = false;
    QStringList keyColumns_;
    QList<CalculatedField> calculated_;
    Dataset* master_ = nullptr;
    QList<KeyPair> masterKeys_;
    QVariantList followedKey_; // the master's key values the rows were read for
    QSqlRecord buffer_;
    int recNo_ = -1;
    int returnRow_ = -1; // the current row before an insert, for its cancel
    bool bof_ = true;
    bool eof_ = true;
    bool modified_ = false;
    QString sort_;
    QString filterField_;
    QVariant filterValue_;
    FilterMatch filterMatch_ = FilterMatch::Equals;
    RowFilter rowFilter_;
    PostCheck postCheck_;
    DatasetTableModel* model_;
};
