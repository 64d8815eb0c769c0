/*
 * Holds the rows of a table or query in memory and moves a cursor over them, with editing for
 * tables. Opening, refreshing and re-sorting all go through readRows, which either counts the rows
 * and fetches them on demand or reads them at once. rows_ has what was fetched, unread_ the number
 * still to come, recNo_ the current row and buffer_ its edited copy. Moves and reloads leave
 * editing first, which posts a changed buffer; a statement reaches the server before rows_ is
 * changed to match. A detail dataset reloads when its master's key changes.
 */
#include "Dataset.h"

#include "DatasetTableModel.h"
#include "RowStatements.h"
#include "SqlNames.h"
#include "SqlStatement.h"
#include "TableSchema.h"
#include "core/AppError.h"
#include "core/TurkishText.h"

#include <QSqlField>
#include <QSqlQuery>

namespace {

// Every dataset alive, so that a connection about to close can close its datasets.
QList<Dataset*>& liveDatasets() {
    // Created on first use, so it exists for a dataset built during static initialisation too.
    static QList<Dataset*> datasets;
    return datasets;
}

// Rows read at a time: enough for a screenful of a grid and a scroll beyond it.
constexpr int ReadBatch = 256;

bool isTextType(const QMetaType& type) {
    return type.id() == QMetaType::QString;
}

// Whether a whole number fits the column. The driver narrows a bound value to the
// column's width without a word (99999 into SMALLINT is stored as -31073), so a
// 2- or 4-byte integer column is checked here; wider or other columns are left
// to the server.
bool fitsIntegerColumn(const QSqlField& field, const QVariant& value) {
    const int id = field.metaType().id();
    if (id != QMetaType::Int && id != QMetaType::Short)
        return true;
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber);
    if (!isNumber)
        return true; // the conversion to the field's type reports it
    // A length of 2 gives 16 bits and a largest value of 32767, so -32768 to 32767 pass and 99999
    // does not; other lengths are taken as 32 bits.
    const int bits = field.length() == 2 ? 16 : 32;
    const qlonglong largest = (qlonglong(1) << (bits - 1)) - 1;
    return number >= -largest - 1 && number <= largest;
}

} // namespace

Dataset::Dataset(Kind kind, QObject* parent)
    : QObject(parent), kind_(kind), model_(new DatasetTableModel(this)) {
    liveDatasets().append(this);
}

Dataset::~Dataset() {
    liveDatasets().removeOne(this);
}

void Dataset::requireClosed(const char* what) const {
    if (isOpen()) {
        throw AppError(QStringLiteral("Açık bir veri kümesinin %1 değiştirilemez; önce "
                                      "kapatılmalı.")
                           .arg(QString::fromUtf8(what)));
    }
}

void Dataset::requireTable(const char* what) const {
    if (kind_ != Kind::Table) {
        throw AppError(
            QStringLiteral("Sorgu sonuçlarında %1 yapılamaz.").arg(QString::fromUtf8(what)));
    }
}

void Dataset::requireOpen() const {
    if (!isOpen())
        throw AppError(QStringLiteral("Veri kümesi açık değil."));
}

void Dataset::setTableName(const QString& name) {
    // Setting the same name again is accepted even while the dataset is open; a different one
    // raises an error then.
    if (name == tableName_)
        return;
    requireClosed("tablo adı");
    tableName_ = name;
}

void Dataset::setSql(const QString& sql) {
    if (sql == sql_)
        return;
    requireClosed("SQL metni");
    sql_ = sql;
}

void Dataset::setConnection(const QSqlDatabase& connection) {
    setConnectionName(connection.connectionName());
}

void Dataset::setConnectionName(const QString& name) {
    if (name == connectionName_)
        return;
    requireClosed("bağlantısı");
    connectionName_ = name;
}

QSqlDatabase Dataset::connection() const {
    // With false, Qt does not try to open a closed connection by itself; the test below reports it
    // instead.
    QSqlDatabase connection = QSqlDatabase::database(connectionName_, false);
    if (!connection.isOpen()) {
        throw AppError(QStringLiteral("Veritabanı bağlantısı açık değil: %1").arg(connectionName_));
    }
    return connection;
}

// ---- reading ----

QString Dataset::columnNamed(const QStringList& columns, const QString& name) const {
    const QString wanted = name.trimmed();
    for (const QString& column : columns) {
        // Firebird keeps unquoted names in upper case, so a plain "name" also finds NAME, while a
        // name that needs quotes must match exactly. The table's own spelling is returned, so the
        // caller's text does not reach the SQL.
        if (column == wanted || (SqlNames::isPlainIdentifier(wanted) && column == wanted.toUpper()))
            return column;
    }
    throw AppError(QStringLiteral("%1 tablosunda %2 alanı yok.").arg(tableName_, wanted));
}

QString Dataset::orderByText(const QStringList& columns) const {
    if (sort_.trimmed().isEmpty())
        return {};
    QStringList terms;
    for (const QString& item : sort_.split(QLatin1Char(','))) {
        QString name = item.trimmed();
        QString direction;
        const int space = name.lastIndexOf(QLatin1Char(' '));
        // "name desc, code" gives NAME with DESC and CODE without a direction. A last word other
        // than ASC or DESC stays part of the name, so a column with a space in its name can be
        // sorted by.
        if (space > 0) {
            const QString word = name.mid(space + 1).toUpper();
            if (word == QLatin1String("DESC") || word == QLatin1String("ASC")) {
                direction = QLatin1Char(' ') + word;
                name = name.left(space);
            }
        }
        terms.append(SqlNames::quoted(columnNamed(columns, name)) + direction);
    }
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// Contained text is matched on this side (see matchesFilter): the server's upper
// case does not follow the Turkish rules.
QStringList Dataset::filterConditions(const QStringList& columns, QVariantList& values) const {
    if (filterField_.isEmpty() || filterMatch_ == FilterMatch::Contains)
        return {};
    const QString column = SqlNames::quoted(columnNamed(columns, filterField_));
    // In SQL "= NULL" is not true for any row, so a null value needs its own test and binds
    // nothing.
    if (filterValue_.isNull())
        return {column + QStringLiteral(" IS NULL")};
    values.append(filterValue_);
    return {column + QStringLiteral(" = ?")};
}

QStringList Dataset::masterConditions(const QStringList& columns, QVariantList& values) const {
    if (!master_)
        return {};
    // Without a current master row the detail must be empty. A condition that is false for every
    // row still lets the select run and deliver its columns.
    const QVariantList key = masterKey();
    if (key.isEmpty())
        return {QStringLiteral("1 = 0")};
    QStringList conditions;
    for (int i = 0; i < masterKeys_.size(); ++i) {
        const QString column = SqlNames::quoted(columnNamed(columns, masterKeys_[i].second));
        if (key[i].isNull()) {
            conditions.append(column + QStringLiteral(" IS NULL"));
        } else {
            conditions.append(column + QStringLiteral(" = ?"));
            values.append(key[i]);
        }
    }
    return conditions;
}

bool Dataset::matchesFilter(const Row& row) const {
    if (rowFilter_ && !rowFilter_(recordOf(row)))
        return false;
    if (filterField_.isEmpty() || filterMatch_ != FilterMatch::Contains)
        return true;
    const QString text = row.value(columns_.indexOf(filterField_)).toString();
    return TurkishText::containsIgnoringCase(text, filterValue_.toString());
}

// The FROM and WHERE parts of a table's select, for its rows and for their count.
QString Dataset::sourceText(const QStringList& columns, QVariantList& values) const {
    QString text = QStringLiteral(" FROM ") + SqlNames::tableIdentifier(tableName_);
    const QStringList conditions =
        masterConditions(columns, values) + filterConditions(columns, values);
    if (!conditions.isEmpty())
        text += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return text;
}

QString Dataset::selectText(QVariantList& values) const {
    if (kind_ == Kind::Query)
        return sql_;
    QStringList columns;
    // The column names are looked up when a sort, filter or master has names to check; a plain
    // select goes without that query.
    if (!sort_.trimmed().isEmpty() || !filterField_.isEmpty() || master_)
        columns = TableSchema::columns(connection(), tableName_);
    return QStringLiteral("SELECT *") + sourceText(columns, values) + orderByText(columns);
}

int Dataset::countRows(const QSqlDatabase& db, QVariantList& values) const {
    QStringList columns;
    if (!filterField_.isEmpty() || master_)
        columns = TableSchema::columns(db, tableName_);
    // sourceText appends its bound values, so the list has to start empty.
    values.clear();
    const QString failure = QStringLiteral("Veri kümesi açılamadı: ");
    const QString sql = QStringLiteral("SELECT COUNT(*)") + sourceText(columns, values);
    QSqlQuery query = SqlStatement::run(db, sql, values, failure);
    if (!query.next())
        SqlStatement::fail(query, failure);
    return query.value(0).toInt();
}

void Dataset::readAllMatching() {
    QList<Row> batch;
    bool more = true;
    while (more) {
        batch.clear();
        // A false result marks the last batch, which can still hold rows; they are filtered before
        // the loop ends.
        more = cursor_.read(ReadBatch, batch);
        for (Row& row : batch) {
            if (matchesFilter(row))
                rows_.append(std::move(row));
        }
    }
}

// A table is counted first so that grids know every row at once, and then read
// as its rows are asked for; its count is taken before its rows, in the same
// transaction, so the two agree.
void Dataset::readRows() {
    const QSqlDatabase db = connection();
    QVariantList values;
    const QString text = selectText(values);
    // The server's count would be too high for rows that are dropped on this side, so those are
    // read at once and unread_ stays 0.
    const bool lazy = kind_ == Kind::Table && !filtersHere();
    QVariantList countValues;
    const int count = lazy ? countRows(db, countValues) : 0;
    const QStringList key =
        kind_ == Kind::Table ? TableSchema::primaryKey(db, tableName_) : QStringList();
    // The count, the key and the cursor come first because each can raise an error, which then
    // leaves rows_ and columns_ as they were.
    cursor_.open(db, text, values);
    // Remembered so that followMaster can tell a real change of the master's key from a signal
    // that changes nothing here.
    followedKey_ = masterKey();
    // Set before readAllMatching, since matchesFilter finds its column and builds its record from
    // columns_.
    columns_ = cursor_.columns();
    rows_.clear();
    unread_ = count;
    if (!lazy)
        readAllMatching();
    keyColumns_ = key;
    rebuildFields();
}

// Fetches until `row` is in rows_ or nothing more comes. The row can still be missing afterwards,
// which is why rowRecord, valueAt and rowWithKey compare with rows_.size() again.
void Dataset::readUpTo(int row) const {
    while (unread_ > 0 && row >= rows_.size()) {
        const qsizetype before = rows_.size();
        // With 1000 rows counted and none read, row 10 fetches a batch of 256, while row 300
        // fetches 301 and leaves 699 unread.
        const int wanted = qMin(unread_, qMax(ReadBatch, row + 1 - int(before)));
        const bool more = cursor_.read(wanted, rows_);
        unread_ -= int(rows_.size() - before);
        if (unread_ == 0) {
            cursor_.close();
        } else if (!more && !dropScheduled_) {
            // Fewer rows than counted (deleted by another client in between): the
            // views are told once this call, maybe made while they paint, is over.
            dropScheduled_ = true;
            // Queued with this dataset as its context, so Qt discards the call if the dataset is
            // destroyed first. dropScheduled_ keeps a second one from being queued meanwhile.
            QMetaObject::invokeMethod(
                const_cast<Dataset*>(this),
                [this] { const_cast<Dataset*>(this)->dropMissingRows(); }, Qt::QueuedConnection);
            return;
        } else if (!more) {
            return;
        }
    }
}

void Dataset::dropMissingRows() {
    dropScheduled_ = false;
    // By the time this runs the dataset may have been closed or read anew; the missing rows it was
    // queued for are then no longer there to drop.
    if (unread_ == 0 || cursor_.isOpen())
        return;
    // The missing rows are the tail: with 1000 counted and 990 fetched, rows 990 to 999 go.
    // unread_ changes between the two model calls, so that the views see the old count before and
    // the new one after.
    model_->beginRowRemoval(int(rows_.size()), recordCount() - 1);
    unread_ = 0;
    model_->endRowRemoval();
    if (recNo_ >= recordCount())
        moveTo(recordCount() - 1, false, true);
    emit dataChanged(-1);
}

void Dataset::rebuildFields() {
    fields_.clear();
    // Calculated fields follow the real columns. With 12 columns the first calculated one has
    // index 12, and fieldIndex, fieldName and valueAt rely on this order.
    for (int i = 0; i < columns_.count(); ++i)
        fields_.append({columns_.fieldName(i), columns_.field(i).metaType(), false});
    for (const CalculatedField& field : calculated_)
        fields_.append({field.name, QMetaType(), true});
}

void Dataset::open() {
    if (isOpen())
        return;
    readRows();
    setState(State::Browse);
    // The cursor is placed without a signal; afterScroll waits until the views have been reset, so
    // its handlers find them in step with the rows.
    placeCursor(0, true, isEmpty());
    model_->resetRows();
    emit afterOpen();
    emit afterScroll();
}

void Dataset::close() {
    if (!isOpen())
        return;
    // A changed buffer is posted here. When the post raises an error, nothing below has run and
    // the dataset stays open with the buffer intact.
    leaveEditing();
    cursor_.close();
    rows_.clear();
    unread_ = 0;
    columns_ = QSqlRecord();
    rebuildFields();
    recNo_ = -1;
    bof_ = eof_ = true;
    setState(State::Inactive);
    model_->resetRows();
    emit afterClose();
}

// The connection is going away: a buffer that cannot be posted cannot be kept.
void Dataset::closeDiscardingFailedPost() {
    try {
        close();
    } catch (const AppError&) {
        // Drops the buffer that could not be posted, so that the second close has nothing left to
        // post.
        cancel();
        close();
    }
}

void Dataset::setActive(bool active) {
    if (active)
        open();
    else
        close();
}

// A new sort, filter or master row starts again at the first row.
void Dataset::reopenIfOpen() {
    if (!isOpen())
        return;
    // The buffer belongs to a row of the old set, so it is posted or dropped before the rows are
    // replaced.
    leaveEditing();
    readRows();
    rowsReplaced(0, true, isEmpty());
}

// The row whose key values equal those of `key`; -1 when there is none or the
// table has no key.
int Dataset::rowWithKey(const QSqlRecord& key) const {
    if (keyColumns_.isEmpty() || key.isEmpty())
        return -1;
    QList<int> positions;
    for (const QString& name : keyColumns_)
        positions.append(columns_.indexOf(name));
    for (int i = 0; i < recordCount(); ++i) {
        // The search fetches as it goes: a key near the top costs one batch, a key that is gone
        // reads the table to its end.
        readUpTo(i);
        if (i >= rows_.size())
            return -1;
        bool same = true;
        for (int k = 0; k < positions.size() && same; ++k)
            same = rows_[i].value(positions[k]) == key.value(keyColumns_[k]);
        if (same)
            return i;
    }
    return -1;
}

void Dataset::refresh() {
    requireOpen();
    leaveEditing();
    // Taken before readRows throws the old rows away; it carries the key values to look for in the
    // new ones.
    const QSqlRecord current = rowRecord(recNo_);
    const int oldRow = recNo_;
    readRows();
    // When the row is gone the cursor keeps its position within the new rows: old row 9 with 5
    // rows left becomes row 4.
    int row = rowWithKey(current);
    if (row < 0)
        row = qMin(qMax(oldRow, 0), recordCount() - 1);
    rowsReplaced(row, isEmpty(), isEmpty());
}

// ---- master and detail ----

void Dataset::setMaster(Dataset* master, const QList<KeyPair>& keys) {
    requireTable("ana kayıt bağlantısı");
    // Without this a former master would go on triggering reloads.
    if (master_)
        disconnect(master_, nullptr, this, nullptr);
    master_ = master;
    masterKeys_ = master ? keys : QList<KeyPair>();
    if (master) {
        connect(master, &Dataset::afterScroll, this, &Dataset::followMaster);
        connect(master, &Dataset::afterClose, this, &Dataset::followMaster);
        connect(master, &Dataset::afterPost, this, &Dataset::followMaster);
        // A negative row means that the rows changed as a whole. A change to a row other than the
        // master's current one cannot alter the key followed here.
        connect(master, &Dataset::dataChanged, this, [this](int row) {
            if (row < 0 || row == master_->recNo())
                followMaster();
        });
        connect(master, &QObject::destroyed, this, [this] {
            master_ = nullptr;
            masterKeys_.clear();
        });
    }
    followedKey_.clear();
    reopenIfOpen();
}

// The master's current key values; empty while it has no current row.
QVariantList Dataset::masterKey() const {
    if (!master_ || !master_->isOpen() || master_->recNo() < 0)
        return {};
    QVariantList key;
    for (const KeyPair& pair : masterKeys_)
        key.append(master_->value(master_->recNo(), pair.first));
    return key;
}

void Dataset::followMaster() {
    // One step in the master can send several of the signals connected in setMaster; comparing
    // keys keeps that to one reload. A reload also posts a pending edit, so it should not happen
    // for nothing.
    if (!isOpen() || masterKey() == followedKey_)
        return;
    reopenIfOpen();
}

void Dataset::fillMasterKey() {
    // Gives a new detail row the key values of the master's current row, so that it meets
    // masterConditions once it is saved. Nothing is filled in without a master row.
    const QVariantList key = masterKey();
    for (int i = 0; i < key.size(); ++i) {
        const int column = columns_.indexOf(masterKeys_[i].second);
        if (column >= 0)
            buffer_.setValue(column, converted(column, key[i]));
    }
}

// ---- values and fields ----

QSqlRecord Dataset::recordOf(const Row& row) const {
    // The copy brings the names and types of the columns along; the loop puts in the values.
    QSqlRecord record = columns_;
    for (int i = 0; i < row.size(); ++i)
        record.setValue(i, row[i]);
    return record;
}

QSqlRecord Dataset::rowRecord(int row) const {
    // The row being edited is answered from buffer_, so calculated fields follow input that is not
    // yet saved.
    if (row == recNo_ && isEditing())
        return buffer_;
    if (row < 0 || row >= recordCount())
        return {};
    readUpTo(row);
    if (row >= rows_.size())
        return {};
    return recordOf(rows_[row]);
}

QVariant Dataset::calculatedValue(int index, int row) const {
    // Worked out again on every call and not stored, so it needs no update when the row changes.
    const QSqlRecord record = rowRecord(row);
    if (record.isEmpty())
        return {};
    return calculated_[index].calculation(record);
}

int Dataset::fieldIndex(const QString& name) const {
    const int column = columns_.indexOf(name);
    if (column >= 0)
        return column;
    for (int i = 0; i < calculated_.size(); ++i) {
        if (calculated_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return columns_.count() + i;
    }
    return -1;
}

QString Dataset::fieldName(int index) const {
    if (index >= 0 && index < columns_.count())
        return columns_.fieldName(index);
    const int calculated = index - columns_.count();
    if (calculated >= 0 && calculated < calculated_.size())
        return calculated_[calculated].name;
    return {};
}

QVariant Dataset::valueAt(int row, int field) const {
    // A position outside the rows or fields gives an invalid value rather than an error, which
    // lets views ask freely; fieldValue is the one that raises for an unknown name.
    if (field < 0 || row < 0 || row >= recordCount())
        return {};
    if (field >= columns_.count()) {
        const int calculated = field - columns_.count();
        return calculated < calculated_.size() ? calculatedValue(calculated, row) : QVariant();
    }
    if (row == recNo_ && isEditing())
        return buffer_.value(field);
    readUpTo(row);
    return row < rows_.size() ? rows_[row].value(field) : QVariant();
}

QVariant Dataset::value(int row, const QString& field) const {
    return valueAt(row, fieldIndex(field));
}

QVariant Dataset::fieldValue(const QString& name) const {
    if (fieldIndex(name) < 0)
        throw AppError(QStringLiteral("Veri kümesinde %1 alanı yok.").arg(name));
    return value(recNo_, name);
}

QVariant Dataset::converted(int column, const QVariant& value) const {
    const QMetaType type = columns_.field(column).metaType();
    if (value.isNull() || !value.isValid())
        return QVariant(type);
    // Text is returned before the blank test below: an empty string stays an empty string in a
    // text column, but becomes NULL in a column of another type.
    if (isTextType(type))
        return value.toString();
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QVariant(type);
    QVariant result =
        value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value;
    // Checked before the conversion, while the number still has its full size.
    if (!fitsIntegerColumn(columns_.field(column), result)) {
        throw AppError(QStringLiteral("%1 alanı için değer sınırların dışında: %2")
                           .arg(columns_.fieldName(column), value.toString()));
    }
    if (!result.convert(type)) {
        throw AppError(QStringLiteral("%1 alanı için geçersiz değer: %2")
                           .arg(columns_.fieldName(column), value.toString()));
    }
    return result;
}

void Dataset::setFieldValue(const QString& name, const QVariant& value) {
    requireOpen();
    const int index = fieldIndex(name);
    if (index < 0)
        throw AppError(QStringLiteral("Veri kümesinde %1 alanı yok.").arg(name));
    if (index >= columns_.count())
        throw AppError(QStringLiteral("%1 hesaplanan bir alan; değiştirilemez.").arg(name));
    // Converted before editing starts, so a bad value raises its error without having put the
    // dataset into an edit state.
    const QVariant newValue = converted(index, value);
    // On an empty dataset edit starts an insert, so recNo_ may be a new row from here on.
    if (!isEditing())
        edit();
    buffer_.setValue(index, newValue);
    modified_ = true;
    emit dataChanged(recNo_);
}

void Dataset::addCalculatedField(const QString& name, Calculation calculation) {
    if (fieldIndex(name) >= 0)
        throw AppError(QStringLiteral("Veri kümesinde %1 alanı zaten var.").arg(name));
    calculated_.append({name, std::move(calculation)});
    rebuildFields();
    model_->resetRows();
}

// ---- navigation ----

void Dataset::placeCursor(int row, bool bof, bool eof) {
    const bool empty = isEmpty();
    // A row outside the range is pulled in: with 5 rows, 12 becomes 4 and -3 becomes 0. Without
    // rows the cursor is -1 and both end flags are set.
    recNo_ = empty ? -1 : qBound(0, row, recordCount() - 1);
    readUpTo(recNo_);
    bof_ = empty || bof;
    eof_ = empty || eof;
}

void Dataset::moveTo(int row, bool bof, bool eof) {
    placeCursor(row, bof, eof);
    emit afterScroll();
}

// The rows changed as a whole: views are reset after the cursor is in place, so
// that they find the new current row.
void Dataset::rowsReplaced(int row, bool bof, bool eof) {
    placeCursor(row, bof, eof);
    model_->resetRows();
    emit dataChanged(-1);
    emit afterScroll();
}

void Dataset::setRecNo(int row) {
    requireOpen();
    if (row == recNo_)
        return;
    // An untouched new row is dropped on leaving it: the rows after it move up.
    const bool dropsInsertedRow = state_ == State::Insert && !modified_;
    const int insertedRow = recNo_;
    leaveEditing();
    // With an untouched new row at 3, a move to 5 must end at 4 once that row is gone; a target
    // above it keeps its number.
    if (dropsInsertedRow && row > insertedRow)
        --row;
    moveTo(row, false, false);
}

void Dataset::first() {
    requireOpen();
    leaveEditing();
    moveTo(0, true, false);
}

void Dataset::last() {
    requireOpen();
    leaveEditing();
    moveTo(recordCount() - 1, false, true);
}

void Dataset::next() {
    requireOpen();
    leaveEditing();
    // Reaching the last row leaves eof_ false; it takes one more next, which stays on the row and
    // sends no afterScroll. A loop that runs until eof_ thus sees the last row too.
    if (recNo_ >= recordCount() - 1) {
        bof_ = isEmpty();
        eof_ = true;
        return;
    }
    moveTo(recNo_ + 1, false, false);
}

void Dataset::prior() {
    requireOpen();
    leaveEditing();
    // The mirror of next: bof_ is set by a step back from the first row, not by arriving there
    // with prior.
    if (recNo_ <= 0) {
        bof_ = true;
        eof_ = isEmpty();
        return;
    }
    moveTo(recNo_ - 1, false, false);
}

// ---- editing ----

void Dataset::setState(State state) {
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged(state);
}

void Dataset::leaveEditing() {
    if (!isEditing())
        return;
    // post can raise an error, and then the move or reload that asked for this does not happen.
    if (modified_)
        post();
    else
        cancel();
}

void Dataset::edit() {
    requireOpen();
    requireTable("düzeltme");
    if (isEditing())
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    // A copy: rows_ keeps the old values, from which post builds its update and to which cancel
    // returns.
    buffer_ = rowRecord(recNo_);
    modified_ = false;
    setState(State::Edit);
}

void Dataset::startInsert(int row) {
    requireOpen();
    requireTable("ekleme");
    leaveEditing();
    // A row can be added at the end once the unread ones are in rows_. If fewer came than were
    // counted, the new row goes after the last one that did.
    if (row >= recordCount()) {
        readUpTo(recordCount() - 1);
        row = int(rows_.size());
    }
    QSqlRecord blank = columns_;
    blank.clearValues();
    // Taken after leaveEditing, which may itself have moved the cursor by dropping an earlier new
    // row.
    returnRow_ = recNo_;
    buffer_ = blank;
    fillMasterKey();
    model_->beginRowInsert(row);
    // An empty placeholder keeps rows_ in step with the views; the values stay in buffer_ until
    // post copies them over.
    rows_.insert(row, Row(columns_.count()));
    model_->endRowInsert();
    modified_ = false;
    setState(State::Insert);
    placeCursor(row, false, false);
    emit dataChanged(-1);
    emit afterInsert();
    emit afterScroll();
}

void Dataset::insert() {
    startInsert(isEmpty() ? 0 : qMax(recNo_, 0));
}

void Dataset::append() {
    startInsert(recordCount());
}

void Dataset::execute(const QString& prefix, const BoundStatement& statement,
                      bool needsOneRow) const {
    const QSqlQuery query =
        SqlStatement::run(connection(), statement.text, statement.values, prefix);
    // No row affected means that none matches the values read earlier, so the edit or deletion had
    // no effect and must not look successful.
    if (needsOneRow && query.numRowsAffected() == 0) {
        throw AppError(prefix + QStringLiteral("Kayıt bulunamadı; başka bir kullanıcı "
                                               "değiştirmiş ya da silmiş olabilir."));
    }
}

void Dataset::post() {
    if (!isEditing())
        return;
    // A refusal is raised before anything is sent; the dataset stays in its edit state, so the
    // user can correct the buffer.
    if (postCheck_) {
        const QString refusal = postCheck_(buffer_);
        if (!refusal.isEmpty())
            throw AppError(refusal);
    }
    const RowStatements statements(tableName_, keyColumns_);
    const QString prefix = QStringLiteral("Kayıt kaydedilemedi: ");
    if (state_ == State::Insert) {
        execute(prefix, statements.insert(buffer_), false);
    } else {
        // The update is built from the old row and the buffer. When it comes back empty, nothing
        // is sent and the post still succeeds.
        const BoundStatement update = statements.update(recordOf(rows_[recNo_]), buffer_);
        if (!update.isEmpty())
            execute(prefix, update, true);
    }
    // Reached after the server accepted the statement. The values come from buffer_ and are not
    // read back, so what a trigger changed shows up at the next refresh.
    Row& row = rows_[recNo_];
    for (int i = 0; i < row.size(); ++i)
        row[i] = buffer_.value(i);
    modified_ = false;
    setState(State::Browse);
    emit dataChanged(recNo_);
    emit afterPost();
}

void Dataset::cancel() {
    if (!isEditing())
        return;
    // Kept because the state is back to Browse before the new row is taken out, and rowRecord must
    // no longer answer from the buffer by then.
    const bool inserting = state_ == State::Insert;
    modified_ = false;
    setState(State::Browse);
    if (!inserting) {
        emit dataChanged(recNo_);
        return;
    }
    removeCurrentRow();
    // Back on the row that was current before the insert.
    moveTo(returnRow_, false, false);
}

// Takes the current row out of the rows and tells the views; the cursor stays on
// the position, now the next row.
void Dataset::removeCurrentRow() {
    model_->beginRowRemoval(recNo_, recNo_);
    rows_.removeAt(recNo_);
    model_->endRowRemoval();
    // Removing the last of 5 rows leaves recNo_ 4 against a count of 4, so eof_ is set and the
    // cursor falls back to row 3.
    placeCursor(recNo_, false, recNo_ >= recordCount());
    emit dataChanged(-1);
}

bool Dataset::remove() {
    requireOpen();
    requireTable("silme");
    // A row still being inserted is not in the database, so dropping it needs no DELETE, and
    // beforeDelete is not sent.
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    // Changes to a row about to be deleted are dropped, not posted.
    cancel();
    if (isEmpty())
        return false;
    bool allow = true;
    // Handlers veto the deletion by setting `allow` to false through the reference.
    emit beforeDelete(allow);
    if (!allow)
        return false;
    const RowStatements statements(tableName_, keyColumns_);
    // The server deletes first; if it refuses, the error leaves the row in place here as well.
    execute(QStringLiteral("Kayıt silinemedi: "), statements.remove(recordOf(rows_[recNo_])), true);
    removeCurrentRow();
    emit afterDelete();
    emit afterScroll();
    return true;
}

// ---- sort and filter ----

void Dataset::setSort(const QString& sort) {
    requireTable("sıralama");
    // Put back when the reload fails, for instance on an unknown column; otherwise each later
    // reload would fail on the same text.
    const QString old = sort_;
    sort_ = sort;
    try {
        reopenIfOpen();
    } catch (...) {
        sort_ = old;
        throw;
    }
}

void Dataset::setFilter(const QString& field, const QVariant& value, FilterMatch match) {
    requireTable("süzme");
    const QString oldField = filterField_;
    const QVariant oldValue = filterValue_;
    const FilterMatch oldMatch = filterMatch_;
    // The three parts go together: filterConditions and matchesFilter read them as one setting, so
    // a failed reload puts all of them back.
    filterField_ = field;
    filterValue_ = value;
    filterMatch_ = match;
    try {
        reopenIfOpen();
    } catch (...) {
        filterField_ = oldField;
        filterValue_ = oldValue;
        filterMatch_ = oldMatch;
        throw;
    }
}

void Dataset::clearFilter() {
    // An empty field name stands for no filter.
    setFilter(QString(), QVariant());
}

void Dataset::setRowFilter(RowFilter filter) {
    rowFilter_ = std::move(filter);
    reopenIfOpen();
}

QList<Dataset*> Dataset::openOn(const QString& connectionName) {
    QList<Dataset*> result;
    for (Dataset* dataset : liveDatasets()) {
        if (dataset->isOpen() && dataset->connectionName() == connectionName)
            result.append(dataset);
    }
    return result;
}

void Dataset::closeAllOn(const QString& connectionName) {
    // A copy: afterClose handlers may create or delete datasets.
    const QList<Dataset*> datasets = liveDatasets();
    for (Dataset* dataset : datasets) {
        // The list is asked before the pointer is used: a dataset deleted by an earlier handler is
        // no longer in it, and calling connectionName on it would read freed memory.
        if (liveDatasets().contains(dataset) && dataset->connectionName() == connectionName)
            dataset->closeDiscardingFailedPost();
    }
}
