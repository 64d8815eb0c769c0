#include "Dataset.h"

#include "DatasetTableModel.h"
#include "RowStatements.h"
#include "SqlNames.h"
#include "StorageErrors.h"
#include "TableSchema.h"
#include "core/AppError.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace {

// Every dataset alive, so that a connection about to close can close its datasets.
QList<Dataset*>& liveDatasets() {
    static QList<Dataset*> datasets;
    return datasets;
}

// Upper case by the Turkish rules: i and dotless ı have capitals of their own.
QString turkishUpper(QString text) {
    text.replace(QChar(u'i'), QChar(u'\u0130'));
    text.replace(QChar(u'\u0131'), QChar(u'I'));
    return text.toUpper();
}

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

QString Dataset::filterText(const QStringList& columns, QVariantList& values) const {
    if (filterField_.isEmpty())
        return {};
    const QString column = SqlNames::quoted(columnNamed(columns, filterField_));
    if (filterValue_.isNull())
        return QStringLiteral(" WHERE ") + column + QStringLiteral(" IS NULL");
    if (filterMatch_ == FilterMatch::Equals) {
        values.append(filterValue_);
        return QStringLiteral(" WHERE ") + column + QStringLiteral(" = ?");
    }
    // Contained text is matched on this side (see matchesFilter).
    return {};
}

bool Dataset::matchesFilter(const QSqlRecord& row) const {
    if (filterField_.isEmpty() || filterMatch_ != FilterMatch::Contains)
        return true;
    const QString text = row.value(columns_.indexOf(filterField_)).toString();
    return turkishUpper(text).contains(turkishUpper(filterValue_.toString()));
}

QString Dataset::selectText(QVariantList& values) const {
    if (kind_ == Kind::Query)
        return sql_;
    QString text = QStringLiteral("SELECT * FROM ") + SqlNames::tableIdentifier(tableName_);
    if (sort_.trimmed().isEmpty() && filterField_.isEmpty())
        return text;
    const QStringList columns = TableSchema::columns(connection(), tableName_);
    text += filterText(columns, values);
    return text + orderByText(columns);
}

void Dataset::readRows() {
    const QSqlDatabase db = connection();
    QVariantList values;
    const QString text = selectText(values);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    bool done = query.prepare(text);
    for (const QVariant& value : values)
        query.addBindValue(value);
    done = done && query.exec();
    if (!done) {
        throw AppError(StorageErrors::describe(QStringLiteral("Veri kümesi açılamadı: "),
                                               StorageErrors::serverText(query.lastError())));
    }
    columns_ = query.record();
    QList<QSqlRecord> rows;
    while (query.next()) {
        if (matchesFilter(query.record()))
            rows.append(query.record());
    }
    QStringList key;
    if (kind_ == Kind::Table)
        key = TableSchema::primaryKey(db, tableName_);
    rows_ = std::move(rows);
    keyColumns_ = key;
}

void Dataset::open() {
    if (isOpen())
        return;
    readRows();
    setState(State::Browse);
    placeCursor(0, true, rows_.isEmpty());
    model_->resetRows();
    emit afterOpen();
    emit afterScroll();
}

void Dataset::close() {
    if (!isOpen())
        return;
    leaveEditing();
    rows_.clear();
    columns_ = QSqlRecord();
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

// A new sort or filter starts again at the first row.
void Dataset::reopenIfOpen() {
    if (!isOpen())
        return;
    leaveEditing();
    readRows();
    rowsReplaced(0, true, rows_.isEmpty());
}

void Dataset::refresh() {
    requireOpen();
    leaveEditing();
    const QSqlRecord current = rowRecord(recNo_);
    const int oldRow = recNo_;
    readRows();
    int row = -1;
    if (!keyColumns_.isEmpty() && !current.isEmpty()) {
        for (int i = 0; i < rows_.size() && row < 0; ++i) {
            bool same = true;
            for (const QString& name : keyColumns_)
                same = same && rows_[i].value(name) == current.value(name);
            if (same)
                row = i;
        }
    }
    if (row < 0)
        row = qMin(qMax(oldRow, 0), int(rows_.size()) - 1);
    rowsReplaced(row, rows_.isEmpty(), rows_.isEmpty());
}

// ---- values and fields ----

QSqlRecord Dataset::rowRecord(int row) const {
    if (row == recNo_ && isEditing())
        return buffer_;
    if (row < 0 || row >= rows_.size())
        return {};
    return rows_[row];
}

QVariant Dataset::calculatedValue(int index, int row) const {
    const QSqlRecord record = rowRecord(row);
    if (record.isEmpty())
        return {};
    return calculated_[index].calculation(record);
}

QList<DatasetField> Dataset::fields() const {
    QList<DatasetField> result;
    for (int i = 0; i < columns_.count(); ++i)
        result.append({columns_.fieldName(i), columns_.field(i).metaType(), false});
    for (const CalculatedField& field : calculated_)
        result.append({field.name, QMetaType(), true});
    return result;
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

QVariant Dataset::value(int row, const QString& field) const {
    const int index = fieldIndex(field);
    if (index < 0)
        return {};
    if (index >= columns_.count())
        return calculatedValue(index - columns_.count(), row);
    return rowRecord(row).value(index);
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
    if (isTextType(type))
        return value.toString();
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QVariant(type);
    QVariant result =
        value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value;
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
    const QVariant newValue = converted(index, value);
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
    model_->resetRows();
}

// ---- navigation ----

void Dataset::placeCursor(int row, bool bof, bool eof) {
    const bool empty = rows_.isEmpty();
    recNo_ = empty ? -1 : qBound(0, row, int(rows_.size()) - 1);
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
    moveTo(int(rows_.size()) - 1, false, true);
}

void Dataset::next() {
    requireOpen();
    leaveEditing();
    if (recNo_ >= rows_.size() - 1) {
        bof_ = rows_.isEmpty();
        eof_ = true;
        return;
    }
    moveTo(recNo_ + 1, false, false);
}

void Dataset::prior() {
    requireOpen();
    leaveEditing();
    if (recNo_ <= 0) {
        bof_ = true;
        eof_ = rows_.isEmpty();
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
    if (rows_.isEmpty()) {
        insert();
        return;
    }
    buffer_ = rows_[recNo_];
    modified_ = false;
    setState(State::Edit);
}

void Dataset::startInsert(int row) {
    requireOpen();
    requireTable("ekleme");
    leaveEditing();
    QSqlRecord blank = columns_;
    blank.clearValues();
    returnRow_ = recNo_;
    rows_.insert(row, blank);
    buffer_ = blank;
    modified_ = false;
    setState(State::Insert);
    placeCursor(row, false, false);
    model_->resetRows();
    emit dataChanged(-1);
    emit afterInsert();
    emit afterScroll();
}

void Dataset::insert() {
    startInsert(rows_.isEmpty() ? 0 : qMax(recNo_, 0));
}

void Dataset::append() {
    startInsert(int(rows_.size()));
}

void Dataset::execute(const QString& prefix, const BoundStatement& statement,
                      bool needsOneRow) const {
    QSqlQuery query(connection());
    bool done = query.prepare(statement.text);
    for (const QVariant& value : statement.values)
        query.addBindValue(value);
    done = done && query.exec();
    if (!done) {
        throw AppError(
            StorageErrors::describe(prefix, StorageErrors::serverText(query.lastError())));
    }
    if (needsOneRow && query.numRowsAffected() == 0) {
        throw AppError(prefix + QStringLiteral("Kayıt bulunamadı; başka bir kullanıcı "
                                               "değiştirmiş ya da silmiş olabilir."));
    }
}

void Dataset::post() {
    if (!isEditing())
        return;
    const RowStatements statements(tableName_, keyColumns_);
    const QString prefix = QStringLiteral("Kayıt kaydedilemedi: ");
    if (state_ == State::Insert) {
        execute(prefix, statements.insert(buffer_), false);
    } else {
        const BoundStatement update = statements.update(rows_[recNo_], buffer_);
        if (!update.isEmpty())
            execute(prefix, update, true);
    }
    rows_[recNo_] = buffer_;
    modified_ = false;
    setState(State::Browse);
    emit dataChanged(recNo_);
    emit afterPost();
}

void Dataset::cancel() {
    if (!isEditing())
        return;
    const bool inserting = state_ == State::Insert;
    modified_ = false;
    if (inserting)
        rows_.removeAt(recNo_);
    setState(State::Browse);
    if (!inserting) {
        emit dataChanged(recNo_);
        return;
    }
    // Back on the row that was current before the insert.
    rowsReplaced(returnRow_, false, false);
}

bool Dataset::remove() {
    requireOpen();
    requireTable("silme");
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    cancel();
    if (rows_.isEmpty())
        return false;
    bool allow = true;
    emit beforeDelete(allow);
    if (!allow)
        return false;
    const RowStatements statements(tableName_, keyColumns_);
    execute(QStringLiteral("Kayıt silinemedi: "), statements.remove(rows_[recNo_]), true);
    rows_.removeAt(recNo_);
    placeCursor(recNo_, false, recNo_ >= rows_.size());
    model_->resetRows();
    emit dataChanged(-1);
    emit afterDelete();
    emit afterScroll();
    return true;
}

// ---- sort and filter ----

void Dataset::setSort(const QString& sort) {
    requireTable("sıralama");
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
    setFilter(QString(), QVariant());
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
        if (liveDatasets().contains(dataset) && dataset->connectionName() == connectionName)
            dataset->closeDiscardingFailedPost();
    }
}
