#include "Dataset.h"

#include "StorageErrors.h"
#include "core/AppError.h"

#include <QList>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// Every dataset alive, so that a connection about to close can close its datasets.
QList<Dataset*>& liveDatasets() {
    static QList<Dataset*> datasets;
    return datasets;
}

// A plain name is used as it is (Firebird folds it to upper case); anything else
// is quoted, so a table name can never change what the statement does.
QString tableIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (plain.match(name).hasMatch())
        return name;
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

Dataset::Dataset(Kind kind, QObject* parent)
    : QObject(parent), kind_(kind), model_(new QSqlQueryModel(this)) {
    liveDatasets().append(this);
}

Dataset::~Dataset() {
    liveDatasets().removeOne(this);
}

void Dataset::requireClosed(const char* what) const {
    if (open_) {
        throw AppError(QStringLiteral("Açık bir veri kümesinin %1 değiştirilemez; önce "
                                      "kapatılmalı.")
                           .arg(QString::fromUtf8(what)));
    }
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

QString Dataset::selectText() const {
    if (kind_ == Kind::Query)
        return sql_;
    return QStringLiteral("SELECT * FROM ") + tableIdentifier(tableName_);
}

void Dataset::open() {
    if (open_)
        return;
    const QSqlDatabase connection = QSqlDatabase::database(connectionName_, false);
    if (!connection.isOpen()) {
        throw AppError(QStringLiteral("Veritabanı bağlantısı açık değil: %1").arg(connectionName_));
    }
    QSqlQuery query(connection);
    if (!query.exec(selectText())) {
        const QString server = StorageErrors::serverText(query.lastError());
        model_->clear();
        throw AppError(StorageErrors::describe(QStringLiteral("Veri kümesi açılamadı: "), server));
    }
    model_->setQuery(std::move(query));
    open_ = true;
    emit afterOpen();
}

void Dataset::close() {
    if (!open_)
        return;
    model_->clear();
    open_ = false;
    emit afterClose();
}

void Dataset::setActive(bool active) {
    if (active)
        open();
    else
        close();
}

int Dataset::recordCount() {
    while (model_->canFetchMore())
        model_->fetchMore();
    return model_->rowCount();
}

QVariant Dataset::value(int row, const QString& field) const {
    return model_->record(row).value(field);
}

void Dataset::closeAllOn(const QString& connectionName) {
    // A copy: afterClose handlers may create or delete datasets.
    const QList<Dataset*> datasets = liveDatasets();
    for (Dataset* dataset : datasets) {
        if (liveDatasets().contains(dataset) && dataset->connectionName() == connectionName)
            dataset->close();
    }
}
