#pragma once

#include <QHash>
#include <QIdentityProxyModel>
#include <QString>

// The rows of a dataset model under column titles of the window's own: a field
// without a title keeps the field name as its header.
class DatasetColumnTitles : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit DatasetColumnTitles(QObject* parent = nullptr);

    void setTitle(const QString& field, const QString& title);
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The column of a field in the source model, -1 when it has none.
    int columnOf(const QString& field) const;

private:
    QHash<QString, QString> titles_;
};
